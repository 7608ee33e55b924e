// The least work any summariser of a workbook must do: open the package, inflate sheet 1 and
// look at every byte of it once. Prints the number of '<' in the sheet so that the scan cannot
// be optimised away. A real reader finds sheet 1 through the workbook and its relationships;
// the fixed part name is close enough for a lower bound.
//
//   bench-floor WORKBOOK.xlsx
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-floor WORKBOOK.xlsx\n");
        return 2;
    }
    int error = 0;
    zip_t* archive = zip_open(argv[1], ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_error_t message;
        zip_error_init_with_code(&message, error);
        std::fprintf(stderr, "bench-floor: %s: %s\n", argv[1], zip_error_strerror(&message));
        zip_error_fini(&message);
        return 1;
    }
    const char* part = "xl/worksheets/sheet1.xml";
    zip_file_t* file = zip_fopen(archive, part, 0);
    if (file == nullptr) {
        std::fprintf(stderr, "bench-floor: %s: %s: %s\n", argv[1], part, zip_strerror(archive));
        zip_discard(archive);
        return 1;
    }

    std::vector<char> chunk(64 * 1024);
    long long count = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
        if (got < 0) {
            std::fprintf(stderr, "bench-floor: %s: %s: %s\n", argv[1], part,
                         zip_file_strerror(file));
            zip_fclose(file);
            zip_discard(archive);
            return 1;
        }
        if (got == 0) break;
        const char* at = chunk.data();
        const char* end = at + got;
        while ((at = static_cast<const char*>(std::memchr(at, '<', end - at))) != nullptr) {
            ++count;
            ++at;
        }
    }
    zip_fclose(file);
    zip_discard(archive);
    std::printf("%lld\n", count);
    return 0;
}
