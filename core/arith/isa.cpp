// Which instruction sets this processor runs, and the one that the kernels use.
#include "arith/isa.h"

#include <cstdio>
#include <cstdlib>

namespace velorin::detail {

bool isaSupported(Isa isa)
{
    switch (isa) {
    case Isa::Baseline:
        return true;
#if defined(__x86_64__)
    case Isa::Avx2:
        // Every AVX2 processor has FMA3 too, and the AVX2 step multiplies and adds in one.
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case Isa::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
#else
    case Isa::Avx2:
    case Isa::Avx512:
        return false;
#endif
    }
    return false;
}

std::optional<Isa> isaNamed(std::string_view name)
{
    if (name == "baseline")
        return Isa::Baseline;
    if (name == "avx2")
        return Isa::Avx2;
    if (name == "avx512")
        return Isa::Avx512;
    return std::nullopt;
}

IsaChoice chooseIsa(const char* requested)
{
    IsaChoice choice;
    if (requested == nullptr || *requested == '\0') {
        choice.isa = isaSupported(Isa::Avx512) ? Isa::Avx512 : isaSupported(Isa::Avx2) ? Isa::Avx2 : Isa::Baseline;
        return choice;
    }
    std::string runs;
    for (const Isa isa : kIsas) {
        if (isaSupported(isa))
            runs += std::string(runs.empty() ? "" : ", ") + std::string(isaName(isa));
    }
    const std::optional<Isa> named = isaNamed(requested);
    if (!named) {
        choice.refusal = "VELORIN_ISA=" + std::string(requested)
                       + " names no instruction set: it takes baseline, avx2 or avx512.";
    } else if (!isaSupported(*named)) {
        choice.refusal = "VELORIN_ISA=" + std::string(requested) + ": this processor does not run "
                       + std::string(isaName(*named)) + " (it runs " + runs + ").";
    } else {
        choice.isa = *named;
    }
    return choice;
}

Isa bestIsa()
{
    // The processor and the environment do not change while the program runs.
    static const Isa best = [] {
        const IsaChoice choice = chooseIsa(std::getenv("VELORIN_ISA"));
        if (!choice.refusal.empty()) {
            std::fprintf(stderr, "%s\n", choice.refusal.c_str());
            std::fflush(stderr);
            // This may be the first call on any thread: end without running destructors that
            // other threads may still need.
            std::_Exit(2);
        }
        return choice.isa;
    }();
    return best;
}

std::string_view isaName(Isa isa)
{
    switch (isa) {
    case Isa::Baseline:
        return "baseline";
    case Isa::Avx2:
        return "AVX2";
    case Isa::Avx512:
        return "AVX-512";
    }
    return "";
}

} // namespace velorin::detail
