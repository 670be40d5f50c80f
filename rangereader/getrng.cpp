// The range getters: find a range of the worksheet loaded last, compare its
// shape with the destination's, and copy its elements in store order.
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_map>

#include "rangereader/zentwk1.h"
#include "system/io.h"
#include "system/numeric.h"

namespace quor {

namespace {

int rows_of(int n) { return wk1_rngdat.rngdim[3][n - 1] - wk1_rngdat.rngdim[1][n - 1] + 1; }
int cols_of(int n) { return wk1_rngdat.rngdim[2][n - 1] - wk1_rngdat.rngdim[0][n - 1] + 1; }

FixedText<16> upper_name(std::string_view namedin) {
    FixedText<16> named(namedin);
    low2up(named.span(), len_trim(named.view()));
    return named;
}

// Rounded to the nearest integer, halves away from zero; a value whose rounded
// value has no 32-bit form (NaN, infinities, beyond +-2^31) gives the smallest
// 32-bit integer, as the hardware conversion does.
std::int32_t round32(float v) {
    const float r = std::round(v);
    if (!(r >= -2147483648.0f && r < 2147483648.0f)) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

// The element at store position p, and 0 outside the store: a copy may run on
// past the last range, never past the store.
float element(std::int64_t p) { return p >= 1 && p <= max_elements ? wk1_rngdat.rngval[p - 1] : 0.0f; }

// The workbook values behind 16-bit elements that do not hold them as they
// stand (NaN, infinities, values wrapped into 16 bits, values rounded to
// another whole number), kept for messages about those elements: every one
// of them, by element, until the element is filled again.
struct Lossy {
    std::int16_t stored = 0;
    float value = 0.0f;
};
std::unordered_map<const std::int16_t*, Lossy> lossy;

void note_lossy(const std::int16_t* where, float raw) {
    if (raw == static_cast<float>(*where)) {
        if (!lossy.empty()) lossy.erase(where);
        return;
    }
    lossy[where] = {*where, raw};
}

struct Extents {
    int x, y, z;
};

// Find the range, compare shapes and work out the copy extents (x, y, z),
// bounded by the destination's own. Slot -1 when the range is not found.
int prepare(std::string_view namedin, int ix, int iy, int iz, Extents& e) {
    const FixedText<16> named = upper_name(namedin);
    const int slot = ifindrng(named.view());
    if (slot == -1) return -1;
    const int flag = isetdflg(slot, ix, iy, iz);
    fsetxyz(slot, ix, iy, iz, e.x, e.y, e.z, flag);
    e.x = std::clamp(e.x, 0, std::max(ix, 0));
    e.y = std::clamp(e.y, 0, std::max(iy, 0));
    e.z = std::clamp(e.z, 0, std::max(iz, 0));
    return slot;
}

// Elements in store order from the range's first one: j, then k, then l fastest.
template <class T, class Conv>
void copy_range(std::string_view namedin, const ArrayView<T, 3>& v, Conv conv) {
    Extents e{};
    const int slot = prepare(namedin, v.extent(0), v.extent(1), v.extent(2), e);
    if (slot == -1) return;
    std::int64_t p = wk1_rngdat.rngloc[slot - 1];
    // The extents are within the destination's: its elements are reached by
    // their strides from the first one.
    const auto& st = v.strides();
    for (int j = 0; j < e.z; ++j)
        for (int k = 0; k < e.x; ++k, p += e.y) {
            T* const row = v.data() + k * st[0] + j * st[2];
            const bool in_store = p >= 1 && p + e.y - 1 <= max_elements;
            for (int l = 0; l < e.y; ++l) {
                T& dest = row[l * st[1]];
                const float raw = in_store ? wk1_rngdat.rngval[p - 1 + l] : element(p + l);
                dest = conv(raw);
                if constexpr (std::is_same_v<T, std::int16_t>) note_lossy(&dest, raw);
            }
        }
}

}  // namespace

bool workbook_value_of(const std::int16_t* element, float& value) {
    const auto it = lossy.find(element);
    if (it == lossy.end() || it->second.stored != *element) return false;
    value = it->second.value;
    return true;
}

int igetname(std::string_view rng) {
    const FixedText<16> named(rng);
    int slot = -1;
    // Only the ranges of this load: a blank name never matches an unused slot.
    for (int n = 1; n <= wk1_rngdat.icount && n <= max_ranges; ++n)
        if (wk1_rngext.rngname[n - 1].view() == named.view()) slot = n;
    return slot;
}

int ifindrng(std::string_view named) {
    const int slot = igetname(named);
    if (slot == -1) {
        const FixedText<16> name(named);
        console(ListLine());
        console(ListLine() << " ----------------------------------------------");
        console(ListLine() << " ERROR: The following range name was not found");
        console(ListLine() << "        in the worksheet file: " << name.view());
        console(ListLine() << " ----------------------------------------------");
        console(ListLine());
    }
    return slot;
}

int isetdflg(int irng, int ix, int iy, int iz) {
    if (irng < 1 || irng > max_ranges) return 0;
    const std::int32_t r = rows_of(irng), c = cols_of(irng);
    std::int32_t h, w;
    if ((iy == 1 && iz == 1) || (ix == 1 && iz == 1)) {
        if (r > 1 && c > 1) {
            h = 1;
            w = ix;
        } else if (r >= c) {
            h = std::max(ix, iy);
            w = 1;
        } else {
            h = 1;
            w = std::max(ix, iy);
        }
    } else {
        h = ix * iz;
        w = iy;
    }
    const std::string_view name = wk1_rngext.rngname[irng - 1].view();
    int flag = 0;
    if (r > h || c > w) {
        console(ListLine() << " WARNING: worksheet input range " << "dimension was larger than the");
        console(ListLine() << "          specified variable range.");
        console(ListLine() << "          range name: " << name);
        console(ListLine() << "          worksheet range dimensions:" << r << "," << c);
        console(ListLine() << "          variable dimensions:" << h << "," << w);
        console(ListLine() << "          note: dimensions are listed as x*z,y " << "for 3 dimensional arrays");
        console(ListLine() << " ACTION:  the specified variable will " << "be assigned until dimension");
        console(ListLine() << "          limits are reached.");
        flag = 1;
    }
    if (r < h || c < w) {
        console(ListLine() << " WARNING: specified variable " << "dimension was larger than the");
        console(ListLine() << "          worksheet input range.");
        console(ListLine() << "          range name: " << name);
        console(ListLine() << "          worksheet range dimensions:" << r << "," << c);
        console(ListLine() << "          variable dimensions:" << h << "," << w);
        console(ListLine() << "          note: dimensions are listed as x*z,y " << "for 3 dimensional arrays");
        console(ListLine() << " ACTION:  the specified variable will " << "be assigned using the worksheet");
        console(ListLine() << "          range data that was available");
        flag = flag == 0 ? 2 : 3;
    }
    return flag;
}

void fsetxyz(int irng, int ix, int iy, int iz, int& x, int& y, int& z, int dimflag) {
    x = ix;
    y = iy;
    z = iz;
    if (irng < 1 || irng > max_ranges) return;
    const auto& d = wk1_rngdat.rngdim;
    const int r = rows_of(irng), c = cols_of(irng);
    const bool one_row = d[1][irng - 1] == d[3][irng - 1];
    const bool flat = iy == 1 && iz == 1;
    if (dimflag == 2) {
        console(ListLine());
        console(ListLine() << " in dimflag = 2");
        console(ListLine() << " rngdim 4 & 2 " << d[3][irng - 1] << d[1][irng - 1]);
        console(ListLine() << " rngdim 3 & 1 " << d[2][irng - 1] << d[0][irng - 1]);
        console(ListLine() << " ix,iy,iz " << static_cast<std::int32_t>(ix) << static_cast<std::int32_t>(iy)
                           << static_cast<std::int32_t>(iz));
        console(ListLine());
        if (one_row) {
            x = flat ? c : 1;
            y = flat ? 1 : c;
            z = 1;
        } else {
            x = std::min(ix, r);
            y = c;
            z = iz == 1 ? 1 : (x != 0 ? r / x : 0);
        }
    } else if (dimflag == 3) {
        if (one_row) {
            x = flat ? std::min(ix, c) : 1;
            y = flat ? 1 : std::min(iy, c);
        } else {
            x = flat ? std::min(ix, c) : std::min(ix, r);
            y = flat ? 1 : std::min(iy, c);
        }
        z = 1;
    }
}

void getrngr(std::string_view namedin, const ArrayView<float, 3>& vname) {
    copy_range(namedin, vname, [](float v) { return v; });
}

void getrngi(std::string_view namedin, const ArrayView<std::int16_t, 3>& vname) {
    copy_range(namedin, vname, [](float v) { return wrap16(round32(v)); });
}

void getrngc(std::string_view namedin, std::span<char> vname, int textlen, int ix, int iy, int iz) {
    Extents e{};
    const int slot = prepare(namedin, ix, iy, iz, e);
    if (slot == -1 || textlen <= 0) return;
    const std::size_t len = static_cast<std::size_t>(textlen);
    std::int64_t p = wk1_rngdat.rngloc[slot - 1];
    for (int j = 1; j <= e.z; ++j)
        for (int k = 1; k <= e.x; ++k)
            for (int l = 1; l <= e.y; ++l) {
                const std::int32_t n = round32(element(p++));
                const std::size_t at =
                    ((static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(iy) + static_cast<std::size_t>(l - 1)) *
                         static_cast<std::size_t>(ix) +
                     static_cast<std::size_t>(k - 1)) *
                    len;
                if (at + len > vname.size()) continue;  // never write past the caller's texts
                // Only string numbers name a text; anything else gives a blank.
                const std::string_view text = n >= 1 && n <= max_strings ? wk1_rngext.rnglab[n - 1].view() : std::string_view();
                assign_text(vname.subspan(at, len), text);
            }
}

}  // namespace quor
