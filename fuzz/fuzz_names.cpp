// The name matcher on any name: every designation it finds has a catalogue's letters and a
// number of at most six digits without leading zeros, no key twice, and a look-up gives objects
// of the catalogue, each once, also through an object list's common names.
#include "sky/names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

const skyframe::sky::Catalogue &catalogue()
{
    static const skyframe::sky::Catalogue c(
        "NGC 224\tG\t10.68479\t41.26906\t177.83\t69.66\t35\t3.44\tV\tM 31\tAndromeda Galaxy\n"
        "NGC 869\tOCl\t34.744\t57.11725\t14.4\t\t\t3.7\tV\t\th Persei Cluster\n"
        "C 9\tHII\t344.475\t62.51833\t50\t30\t\t\t\tSh2-155\tCave Nebula\n");
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace skyframe::sky;
    const std::string_view name(reinterpret_cast<const char *>(data), size);
    const std::vector<Designation> found = designationsIn(name);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string &key = found[i].key;
        const std::size_t digits = key.find_first_of("0123456789", key.rfind('-') + 1);
        check(digits != std::string::npos && digits > 0, "a key without its number");
        const std::string_view number = std::string_view(key).substr(digits);
        check(number.size() <= 6 && (number.size() == 1 || number.front() != '0'),
              "a number too long or with a leading zero");
        check(std::count_if(found.begin(), found.end(),
                            [&](const Designation &d) { return d.key == key; })
                  == 1,
              "a key found twice");
    }
    static const ListNames list = [] {
        ListNames names;
        names.add("NGC 869 Double Cluster");
        names.add("Sh2-155 Cave Nebula (C9)");
        return names;
    }();
    const std::vector<Found> objects = findObjects(catalogue(), name, &list);
    for (const Found &f : objects) {
        check(f.object < catalogue().objects().size(), "an object beyond the catalogue");
        check(std::count_if(objects.begin(), objects.end(),
                            [&](const Found &g) { return g.object == f.object; })
                  == 1,
              "an object found twice");
    }
    commonNameKey(name);
    return 0;
}
