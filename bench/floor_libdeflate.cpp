// The floor of bench-floor with libdeflate in place of zlib: open the package with libzip, take
// sheet 1's compressed bytes, inflate them whole with libdeflate, check the CRC-32 as libzip
// does, and count the '<' with memchr. libdeflate inflates about twice as fast as zlib but only
// a whole buffer at a time, so this needs room for the whole inflated sheet; it is here for
// comparison only.
//
//   bench-floor-libdeflate WORKBOOK.xlsx
#include <libdeflate.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-floor-libdeflate WORKBOOK.xlsx\n");
        return 2;
    }
    int error = 0;
    zip_t* archive = zip_open(argv[1], ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_error_t message;
        zip_error_init_with_code(&message, error);
        std::fprintf(stderr, "bench-floor-libdeflate: %s: %s\n", argv[1],
                     zip_error_strerror(&message));
        zip_error_fini(&message);
        return 1;
    }
    const char* part = "xl/worksheets/sheet1.xml";
    zip_stat_t st;
    zip_stat_init(&st);
    zip_file_t* file = nullptr;
    if (zip_stat(archive, part, 0, &st) == 0 && st.comp_method == ZIP_CM_DEFLATE) {
        file = zip_fopen(archive, part, ZIP_FL_COMPRESSED);
    }
    if (file == nullptr) {
        std::fprintf(stderr, "bench-floor-libdeflate: %s: %s: not a deflated part\n", argv[1],
                     part);
        zip_discard(archive);
        return 1;
    }
    std::unique_ptr<char[]> compressed(new char[st.comp_size]);
    std::unique_ptr<char[]> inflated(new char[st.size]);
    const bool read =
        zip_fread(file, compressed.get(), st.comp_size) == static_cast<zip_int64_t>(st.comp_size);
    zip_fclose(file);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    std::size_t size = 0;
    const bool inflatedWhole =
        read && decompressor != nullptr &&
        libdeflate_deflate_decompress(decompressor, compressed.get(), st.comp_size, inflated.get(),
                                      st.size, &size) == LIBDEFLATE_SUCCESS &&
        size == st.size && libdeflate_crc32(0, inflated.get(), size) == st.crc;
    libdeflate_free_decompressor(decompressor);
    zip_discard(archive);
    if (!inflatedWhole) {
        std::fprintf(stderr, "bench-floor-libdeflate: %s: %s is damaged\n", argv[1], part);
        return 1;
    }

    long long count = 0;
    const char* at = inflated.get();
    const char* end = at + size;
    while ((at = static_cast<const char*>(std::memchr(at, '<', end - at))) != nullptr) {
        ++count;
        ++at;
    }
    std::printf("%lld\n", count);
    return 0;
}
