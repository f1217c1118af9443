// The name matcher: designations and common names to catalogue objects.
#include "sky/names.h"

#include <algorithm>

namespace skyframe::sky {

namespace {

constexpr std::size_t maxDigits = 6;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes beyond ASCII belong to words, so that no designation starts inside one.
bool inWord(char c)
{
    return isLetter(c) || isDigit(c) || static_cast<unsigned char>(c) >= 0x80;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool sameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper(x) == upper(y);
           });
}

struct CatalogueWord {
    std::string_view word;
    std::string_view key; // the key's letters
    std::string_view shown; // before the number as the view writes it
};

// Sharpless is written "Sh2-155": its word is "Sh", then the catalogue's "2-".
constexpr CatalogueWord catalogueWords[] = {
    { "NGC", "NGC", "NGC " }, { "IC", "IC", "IC " },
    { "M", "M", "M" },        { "Messier", "M", "M" },
    { "B", "B", "B " },       { "Barnard", "B", "B " },
    { "Sh", "SH2-", "Sh2-" }, { "Sharpless", "SH2-", "Sh2-" },
    { "C", "C", "C " },       { "Caldwell", "C", "C " },
    { "Mel", "MEL", "Mel " }, { "Melotte", "MEL", "Mel " },
};

bool isSeparator(char c)
{
    return c == ' ' || c == '.' || c == '-';
}

// From `at`, past the blanks, a dot or a hyphen that may stand between a word and its number.
std::size_t skipSeparators(std::string_view text, std::size_t at)
{
    for (int n = 0; n < 3 && at < text.size() && isSeparator(text[at]); ++n)
        ++at;
    return at;
}

// Sharpless' "2-" after "Sh" (or "Sharpless 2-"), or where it is left out before a plain number.
std::size_t skipSharplessTwo(std::string_view text, std::size_t at, bool shortWord)
{
    std::size_t next = at;
    while (next < text.size() && text[next] == ' ')
        ++next;
    if (next < text.size() && text[next] == '2') {
        std::size_t after = next + 1;
        while (after < text.size() && text[after] == ' ')
            ++after;
        if (after < text.size() && text[after] == '-')
            return after + 1;
    }
    // "Sh 155" is no way of writing it; "Sharpless 155" is.
    return shortWord ? std::string_view::npos : at;
}

// Each designation of a name in its order, with where it starts and ends in the name.
template<typename Each> void forEachDesignation(std::string_view name, Each each)
{
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!isLetter(name[i]) || (i > 0 && inWord(name[i - 1])))
            continue;
        std::size_t end = i;
        while (end < name.size() && isLetter(name[end]))
            ++end;
        const std::string_view word = name.substr(i, end - i);
        const auto entry
            = std::find_if(std::begin(catalogueWords), std::end(catalogueWords),
                           [&](const CatalogueWord &w) { return sameWord(w.word, word); });
        if (entry == std::end(catalogueWords)) {
            i = end - 1;
            continue;
        }
        std::size_t at = end;
        if (entry->key == "SH2-")
            at = skipSharplessTwo(name, at, entry->word == "Sh");
        if (at == std::string_view::npos)
            continue;
        at = skipSeparators(name, at);
        const std::size_t digits = at;
        while (at < name.size() && isDigit(name[at]))
            ++at;
        if (at == digits || at - digits > maxDigits || (at < name.size() && inWord(name[at])))
            continue;
        std::string_view number = name.substr(digits, at - digits);
        while (number.size() > 1 && number.front() == '0')
            number.remove_prefix(1);
        each(Designation { std::string(entry->key).append(number),
                           std::string(entry->shown).append(number) },
             i, at);
        i = at - 1;
    }
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Each part of a name between brackets, slashes, plus signs and commas that is not blank,
// trimmed, until `each` says it is done.
template<typename Each> void forEachPart(std::string_view name, Each each)
{
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = name.find_first_of("()/+,", start);
        const std::string_view part
            = trimmed(name.substr(start, end == std::string_view::npos ? end : end - start));
        if (!part.empty() && each(part))
            return;
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

// The common names a name writes beside its designations: the rest of it as a whole, then each
// of its parts, as keys. None when it holds no designation.
std::vector<std::string> namesBesideDesignations(std::string_view name)
{
    std::string rest;
    std::size_t from = 0;
    forEachDesignation(name, [&](const Designation &, std::size_t begin, std::size_t end) {
        rest.append(name.substr(from, begin - from)).append(" ");
        from = end;
    });
    if (from == 0)
        return {};
    rest.append(name.substr(from));
    std::vector<std::string> keys;
    const auto keep = [&](std::string_view part) {
        std::string key = commonNameKey(part);
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(std::move(key));
        return false;
    };
    keep(rest);
    forEachPart(rest, keep);
    return keys;
}

// A designation whose object is disputed, and the object a common name beside it means: the
// catalogue takes Messier's 102 for M101 seen twice; the lists that call it the Spindle Galaxy
// mean NGC 5866, which the catalogue notes may be it.
struct Reading {
    std::string_view designation;
    std::string_view commonName;
    std::string_view object;
};
constexpr Reading disputedReadings[] = { { "M102", "spindlegalaxy", "NGC5866" } };

// The designation to look up for one in a name: a disputed one as the name reads it.
Key readingOf(const Key &key, std::string_view name)
{
    for (const Reading &r : disputedReadings) {
        if (r.designation != key)
            continue;
        const std::vector<std::string> names = namesBesideDesignations(name);
        if (std::find(names.begin(), names.end(), r.commonName) != names.end())
            return Key(r.object);
    }
    return key;
}

// The objects of the catalogue a name's designations stand for, each once.
std::vector<Found> designatedObjects(const Catalogue &catalogue, std::string_view name)
{
    std::vector<Found> found;
    for (Designation &d : designationsIn(name)) {
        const auto object = catalogue.withDesignation(readingOf(d.key, name));
        if (object && std::none_of(found.begin(), found.end(), [&](const Found &f) {
                return f.object == *object;
            }))
            found.push_back({ *object, std::move(d.shown) });
    }
    return found;
}

} // namespace

std::vector<Designation> designationsIn(std::string_view name)
{
    std::vector<Designation> found;
    forEachDesignation(name, [&](Designation &&d, std::size_t, std::size_t) {
        if (std::none_of(found.begin(), found.end(),
                         [&](const Designation &f) { return f.key == d.key; }))
            found.push_back(std::move(d));
    });
    return found;
}

std::string commonNameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    for (char c : name) {
        if (isLetter(c))
            key += char(c | 0x20);
        else if (isDigit(c) || static_cast<unsigned char>(c) >= 0x80)
            key += c;
    }
    return key;
}

void ListNames::add(std::string_view entry)
{
    entry = entry.substr(0, maxNameBytes);
    for (std::string &key : namesBesideDesignations(entry))
        m_entries.try_emplace(std::move(key), entry);
}

const std::string *ListNames::entryFor(const std::string &key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

std::vector<Found> findObjects(const Catalogue &catalogue, std::string_view name,
                               const ListNames *list)
{
    name = name.substr(0, maxNameBytes);
    std::vector<Found> found = designatedObjects(catalogue, name);
    if (!found.empty())
        return found;
    const auto byName = [&](std::string_view part) {
        const std::string key = commonNameKey(part);
        // The list's entry that writes the name beside its designations says what it means.
        if (const std::string *entry = list ? list->entryFor(key) : nullptr) {
            found = designatedObjects(catalogue, *entry);
            if (found.size() == 1)
                found.front().as = part;
            if (!found.empty())
                return true;
        }
        const auto object = catalogue.withCommonName(key);
        if (object)
            found.push_back({ *object, std::string(part) });
        return object.has_value();
    };
    if (const std::string_view whole = trimmed(name); !whole.empty() && byName(whole))
        return found;
    forEachPart(name, byName);
    return found;
}

NameIndex::NameIndex(const Catalogue &catalogue, const ListNames *list) : m_catalogue(catalogue)
{
    // A name of the list stands for the objects its entry designates, as findObjects reads it.
    if (list) {
        for (const auto &[key, entry] : list->entries()) {
            for (const Found &f : designatedObjects(catalogue, entry))
                m_keys.emplace_back(key, f.object);
        }
    }
    const auto &objects = catalogue.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto keep = [&](std::string_view name) {
            if (std::string key = commonNameKey(name); !key.empty())
                m_keys.emplace_back(std::move(key), i);
            return false;
        };
        keep(objects[i].name);
        forEachPart(objects[i].designations, keep);
        forEachPart(objects[i].commonNames, keep);
    }
    std::sort(m_keys.begin(), m_keys.end());
}

std::vector<std::size_t> NameIndex::find(std::string_view typed, const ListNames *list) const
{
    typed = typed.substr(0, maxNameBytes);
    const std::string key = commonNameKey(typed);
    if (key.empty())
        return {};
    std::vector<std::size_t> found;
    for (const Found &f : findObjects(m_catalogue, typed, list))
        found.push_back(f.object);
    const auto from = std::lower_bound(m_keys.begin(), m_keys.end(),
                                       std::pair<std::string, std::size_t>(key, 0));
    for (auto k = from; k != m_keys.end() && k->first.starts_with(key); ++k)
        found.push_back(k->second);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace skyframe::sky
