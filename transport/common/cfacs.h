// Fixed constants of the transport model: unit conversions, the light-duty
// technology-to-fuel map and the fuel and service labels.
#pragma once

#include <array>
#include <string_view>

#include "system/farray.h"

namespace quor::trn {

inline constexpr float convkmmi = 1.609344f;   // kilometres per mile
inline constexpr float convltgl = 3.7854118f;  // litres per gallon
// A price per million Btu times convgge, divided by 42, is a price per gallon of gasoline equivalent.
inline constexpr float convgge = 5.253f;

// A fixed table indexed from 1.
template <class T, int N>
struct FixedTable {
    std::array<T, N> v;
    constexpr const T& operator()(int i) const {
#ifdef TRN_BOUNDS_CHECK
        if (i < 1 || i > N) bounds_violation(0, i, 1, N);
#endif
        return v[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int size() { return N; }
};

// Fuel index of each light-duty technology (gasoline MG, diesel DS, natural gas NG,
// LPG LG, other RN, battery electric EL, fuel cell HY, plug-in hybrid EL), as reals.
inline constexpr FixedTable<float, 8> maptechf{{1.0f, 2.0f, 8.0f, 5.0f, 9.0f, 7.0f, 10.0f, 7.0f}};

// Labels of the fuel index, 3 characters each, blank-padded.
inline constexpr FixedTable<std::string_view, 10> fuelstrs{
    {"MG ", "DS ", "JF ", "RS ", "LG ", "CL ", "EL ", "NG ", "RN ", "HY "}};

// Labels of the transport service index, 11 characters each, blank-padded.
inline constexpr FixedTable<std::string_view, 11> svcsstrs{{"LDV        ", "23whl      ", "Bus        ", "Pass rail  ",
                                                            "Air        ", "HHT        ", "L/MHT      ", "Pipeline   ",
                                                            "Frt rail   ", "Dom mar    ", "Intl mar   "}};

}  // namespace quor::trn
