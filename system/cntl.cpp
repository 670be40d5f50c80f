/*
 * Loads key = value lines into one global table and answers lookups by scanning it from first
 * entry to last. Keys are lower-cased and held to 25 characters both when stored and when looked
 * up, so the two forms compare directly. Until readcntl has filled the table, a lookup gives its
 * default.
 */
#include "system/cntl.h"

#include <string>

#include "system/errors.h"
#include "system/io.h"

namespace quor {

KeyVals keyvals;

namespace {

// The key as lookups compare it: cut or padded to 25 characters, lower-cased.
FixedText<25> lookup_key(std::string_view zword) {
    FixedText<25> k(zword);
    lcase(k.span());
    return k;
}

}  // namespace

bool readcntl(std::string_view file_control, bool missing_ok) {
    const std::string name(trim_right(file_control));
    TextUnit unit;
    try {
        // Opened before the table is touched, so a rethrown failure leaves the earlier entries in
        // place.
        unit.open(name, TextUnit::Mode::Read);
    } catch (const FatalError& e) {
        if (!missing_ok || e.kind() != ErrorKind::Missing) throw;
        keyvals.tkey = 0;
        return false;
    }
    keyvals.tkey = 0;
    std::string line;
    while (unit.read_record(line, 200)) {
        std::string_view l(line);
        if (len_trim(l) == 0 || l[0] == '*') continue;
        // A line starting with '!' has already passed the skip test, so once blanked it still
        // becomes an entry, with a blank key and value.
        if (auto bang = line.find('!'); bang != std::string::npos) line.replace(bang, std::string::npos, line.size() - bang, ' ');
        if (keyvals.tkey == KeyVals::max_entries)
            input_error(name, "more than " + std::to_string(KeyVals::max_entries) + " entries in the control file");
        const int n = keyvals.tkey++;
        // The replacement above may invalidate the earlier view, so it is taken again.
        l = std::string_view(line);
        const std::size_t eq = l.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : l.substr(0, eq);
        keyvals.kname[n] = trim_right(key);
        lcase(keyvals.kname[n].span());
        // The value runs to column 150 of the line.
        std::string_view value = eq == std::string_view::npos ? l.substr(0, 150) : (eq + 1 < 150 ? l.substr(eq + 1, 150 - (eq + 1)) : std::string_view());
        // With '=' at index 4, the value is at most 145 characters, indexes 5 to 149.
        keyvals.kval[n] = value;
        ltrim(keyvals.kval[n].span());
    }
    unit.close();
    return true;
}

FixedText<150> keylist(std::string_view zword) { return keylist2(zword, std::string_view()); }

FixedText<150> keylist2(std::string_view zword, std::string_view xword) {
    const FixedText<25> key = lookup_key(zword);
    FixedText<150> result(xword);
    // The scan does not stop at a match, so a later duplicate overwrites an earlier one.
    for (int i = 0; i < keyvals.tkey; ++i)
        if (keyvals.kname[i].view() == key.view()) result = keyvals.kval[i];
    return result;
}

void sublist(std::string_view zword, std::string_view xword) {
    const FixedText<25> key = lookup_key(zword);
    for (int i = 0; i < keyvals.tkey; ++i)
        if (keyvals.kname[i].view() == key.view()) keyvals.kval[i] = xword;
}

}  // namespace quor
