#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::detail {

// The instruction sets that the hot kernels (the digit counting of a text or of limbs, the
// multiply-add of the ten powers) are built for. Every variant is compiled into the one
// executable, each function with the target of its own set, and the one to use is chosen at run
// time from what the processor offers, so that the same program runs on every x86-64 machine
// and uses the widest vectors it finds. Outside x86-64 only the baseline exists.
enum class Isa {
    Baseline, // what the compiler's flags allow everywhere (SSE2 on x86-64)
    Avx2,     // AVX2 with FMA
    Avx512,   // AVX-512 F, BW, DQ and VL
};
inline constexpr std::array<Isa, 3> kIsas{Isa::Baseline, Isa::Avx2, Isa::Avx512};

// Whether this processor runs the variants of isa.
bool isaSupported(Isa isa);

// The widest set that this processor runs, found on the first call; or the set that the
// environment variable VELORIN_ISA names ("baseline", "avx2" or "avx512"), so that every variant
// can run through the whole program on one machine. A name this processor cannot run, or no name
// of a set, ends the program with a message on the standard error: a run that silently took
// another set would pass for a test of the one asked.
Isa bestIsa();

// What bestIsa() makes of VELORIN_ISA's value (nullptr when it is not set): the set, or the
// message that refuses the value.
struct IsaChoice {
    Isa isa = Isa::Baseline;
    std::string refusal; // empty when isa holds
};
IsaChoice chooseIsa(const char* requested);

// The set that a name of VELORIN_ISA means ("baseline", "avx2", "avx512"), if any.
std::optional<Isa> isaNamed(std::string_view name);

// "baseline", "AVX2", "AVX-512": for test and benchmark names.
std::string_view isaName(Isa isa);

} // namespace velorin::detail

// Around the AVX-512 variants: GCC 12 takes the deliberately undefined vectors inside its own
// AVX-512 intrinsics for uninitialised values (its bug 105593) and would warn on every use.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#define VELORIN_AVX512_BEGIN                                                                       \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")           \
        _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define VELORIN_AVX512_END _Pragma("GCC diagnostic pop")
#else
#define VELORIN_AVX512_BEGIN
#define VELORIN_AVX512_END
#endif
