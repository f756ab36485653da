// Writes "Listenbre2.txt", "Listenbre3.txt" and "Listenbre4.txt" into the folder given (the
// data/ folder of the sources when they are regenerated), from the core's own generator.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "digits/silhouettelist.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (int digits = 2; digits <= 4; ++digits) {
        const std::filesystem::path file = folder / velorin::listFileName(digits);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << velorin::listFileBytes(digits);
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
