// Finding a catalogue object from a name as the object list writes it: Messier ("M31", "M 31"),
// NGC and IC with or without a space or leading zeros ("NGC7000", "IC 0434"), Barnard ("Barnard
// 33", "B33"), Sharpless ("Sh2-155"), Caldwell ("C9", "Caldwell 9") and Melotte ("Mel 25"), or a
// common name ("Andromeda Galaxy"), case and punctuation aside. No Qt.
#pragma once

#include "sky/catalogue.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skyframe::sky {

struct Designation {
    Key key; // "M31", "NGC7000", "SH2-155"
    std::string shown; // "M31", "NGC 7000", "Sh2-155"
};

// The designations a name holds, in their order, each once:
//   "Double Cluster (NGC 869 + NGC 884)" -> NGC869, NGC884
//   "Sh2-155 Cave Nebula (C9)" -> SH2-155, C9
//   "Mizar A-B (zeta UMa)" -> none
// A designation is a catalogue's word (not inside a longer word) and its number, with at most
// spaces, a dot or a hyphen between them; at most 6 digits, and no letter or digit right after.
std::vector<Designation> designationsIn(std::string_view name);

// A common name as a key: ASCII letters in lower case and digits, everything else left out
// ("Bode's Galaxy" -> "bodesgalaxy"); bytes beyond ASCII stay as they are.
std::string commonNameKey(std::string_view name);

// The matcher reads the first this many bytes of a name: an object list's name is never longer
// where it is shown, and the work stays bounded whatever the list holds.
constexpr std::size_t maxNameBytes = 256;

struct Found {
    std::size_t object; // index into the catalogue's objects
    std::string as; // what the name called it: "M31", "Andromeda Galaxy"
};

// The common names an object list writes beside designations, each standing for the first entry
// that writes it: "NGC 2024 Flame Nebula" makes "Flame Nebula" NGC 2024, whichever object the
// catalogue gives that name; "NGC 2264 Christmas Tree Cluster / Cone Nebula" gives the whole and
// each part between brackets, slashes, plus signs and commas.
class ListNames {
public:
    void add(std::string_view entry);
    // The entry that writes a common name key (commonNameKey), or null.
    const std::string *entryFor(const std::string &key) const;
    // Every common name key it holds, with the entry that writes it.
    const std::unordered_map<std::string, std::string> &entries() const { return m_entries; }

private:
    std::unordered_map<std::string, std::string> m_entries;
};

// The objects a name stands for. Its designations when the catalogue has any of them (each
// object once, in the name's order); a disputed one as the common name beside it reads it
// ("M102 Spindle Galaxy" -> NGC 5866, "M102" -> the catalogue's NGC 5457). Else the whole name,
// then each of its parts between brackets, slashes, plus signs and commas, as a common name: the
// list's, else the catalogue's; else none.
std::vector<Found> findObjects(const Catalogue &catalogue, std::string_view name,
                               const ListNames *list = nullptr);

// Every name the catalogue's objects go by, and the common names an object list writes beside
// their designations, for finding them as a name is typed: its keys sorted once, so that each key
// typed costs a search in them and findObjects, not a pass over the names.
class NameIndex {
public:
    explicit NameIndex(const Catalogue &catalogue, const ListNames *list = nullptr);
    // The objects findObjects gives for the text, and those with a name (designation, other
    // designation, common name or the list's common name) whose key begins with the text's key;
    // each once, in the catalogue's order. None for a text without letters or digits.
    std::vector<std::size_t> find(std::string_view typed, const ListNames *list = nullptr) const;

private:
    const Catalogue &m_catalogue;
    std::vector<std::pair<std::string, std::size_t>> m_keys; // sorted
};

} // namespace skyframe::sky
