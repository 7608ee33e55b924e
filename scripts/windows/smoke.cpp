// Links every Windows library that scripts/build-windows-deps builds and calls each once, so that a
// static link that lacks a library, or an .exe that needs a DLL, shows up before the real program.
//   smoke.exe [FILE.xls]   with a file: also reads its "Workbook" stream with libolecf
#include <expat.h>
#include <libolecf.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

bool fail(const std::string& what) {
    std::fprintf(stderr, "smoke: %s\n", what.c_str());
    return false;
}

bool check_zlib() {
    const std::string text(1000, 'a');
    std::vector<Bytef> packed(compressBound(text.size()));
    uLongf packed_size = packed.size();
    if (compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(text.data()),
                 text.size()) != Z_OK)
        return fail("zlib compress failed");
    std::string back(text.size(), '\0');
    uLongf back_size = back.size();
    if (uncompress(reinterpret_cast<Bytef*>(back.data()), &back_size, packed.data(), packed_size) !=
            Z_OK ||
        back != text)
        return fail("zlib round trip failed");
    std::printf("zlib %s: %zu bytes deflated to %lu\n", zlibVersion(), text.size(), packed_size);
    return true;
}

// Writes a zip into memory, then opens those bytes as a second archive and reads the entry back,
// which goes through libzip's deflate (zlib) both ways.
bool check_libzip() {
    const std::string content = "<?xml version=\"1.0\"?><worksheet/>" + std::string(200, ' ');
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (out == nullptr) return fail("zip_source_buffer_create failed");
    zip_source_keep(out);
    zip_t* writer = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    if (writer == nullptr)
        return fail(std::string("zip_open_from_source: ") + zip_error_strerror(&error));
    zip_source_t* entry = zip_source_buffer(writer, content.data(), content.size(), 0);
    if (entry == nullptr ||
        zip_file_add(writer, "xl/worksheets/sheet1.xml", entry, ZIP_FL_ENC_UTF_8) < 0)
        return fail(std::string("zip_file_add: ") + zip_strerror(writer));
    if (zip_close(writer) < 0) return fail("zip_close failed");

    std::vector<char> bytes;
    zip_stat_t st;
    if (zip_source_stat(out, &st) < 0 || zip_source_open(out) < 0)
        return fail("cannot read the written zip");
    bytes.resize(st.size);
    if (zip_source_read(out, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
        return fail("short read of the written zip");
    zip_source_close(out);
    zip_source_free(out);

    zip_source_t* in = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* reader = in ? zip_open_from_source(in, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (reader == nullptr)
        return fail(std::string("reopening the zip: ") + zip_error_strerror(&error));
    zip_file_t* file = zip_fopen(reader, "xl/worksheets/sheet1.xml", 0);
    if (file == nullptr) return fail("entry missing from the zip");
    std::string back(content.size(), '\0');
    const zip_int64_t got = zip_fread(file, back.data(), back.size());
    zip_fclose(file);
    zip_close(reader);
    if (got != static_cast<zip_int64_t>(content.size()) || back != content)
        return fail("zip entry differs");
    std::printf("libzip %s: %zu-byte archive in memory, entry read back\n", zip_libzip_version(),
                bytes.size());
    return true;
}

bool check_expat() {
    const char xml[] = "<sheetData><row r=\"1\"><c r=\"A1\"><v>42</v></c></row></sheetData>";
    struct Counts {
        int elements = 0;
        std::string text;
    } counts;
    XML_Parser parser = XML_ParserCreateNS(nullptr, ' ');
    XML_SetUserData(parser, &counts);
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char*, const XML_Char**) {
        ++static_cast<Counts*>(data)->elements;
    });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int len) {
        static_cast<Counts*>(data)->text.append(s, len);
    });
    const bool ok = XML_Parse(parser, xml, static_cast<int>(std::strlen(xml)), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!ok || counts.elements != 4 || counts.text != "42")
        return fail("expat parse gave a wrong result");
    std::printf("%s: %d elements, text \"%s\"\n", XML_ExpatVersion(), counts.elements,
                counts.text.c_str());
    return true;
}

bool check_pugixml() {
    pugi::xml_document doc;
    if (!doc.load_string(
            "<workbook><sheets><sheet name=\"Data\" sheetId=\"1\"/></sheets></workbook>"))
        return fail("pugixml could not parse");
    const auto sheet = doc.child("workbook").child("sheets").child("sheet");
    if (std::string(sheet.attribute("name").as_string()) != "Data" ||
        sheet.attribute("sheetId").as_int() != 1)
        return fail("pugixml gave a wrong result");
    std::printf("pugixml %d: sheet \"%s\"\n", PUGIXML_VERSION, sheet.attribute("name").as_string());
    return true;
}

bool olecf_fail(const char* what, libolecf_error_t*& error) {
    char message[512] = "";
    if (error != nullptr) {
        libolecf_error_sprint(error, message, sizeof message);
        libolecf_error_free(&error);
    }
    return fail(std::string(what) + ": " + message);
}

// Reads the first BIFF record header of the "Workbook" stream: a BIFF8 BOF record is 0x0809.
bool check_libolecf(const char* path) {
    libolecf_error_t* error = nullptr;
    libolecf_file_t* file = nullptr;
    libolecf_item_t* root = nullptr;
    libolecf_item_t* stream = nullptr;
    if (libolecf_file_initialize(&file, &error) != 1)
        return olecf_fail("libolecf_file_initialize", error);
    if (libolecf_file_open(file, path, LIBOLECF_OPEN_READ, &error) != 1)
        return olecf_fail(path, error);
    if (libolecf_file_get_root_item(file, &root, &error) != 1)
        return olecf_fail("root item", error);
    int count = 0;
    libolecf_item_get_number_of_sub_items(root, &count, &error);
    const char name[] = "Workbook";
    const int found = libolecf_item_get_sub_item_by_utf8_name(
        root, reinterpret_cast<const uint8_t*>(name), std::strlen(name), &stream, &error);
    if (found != 1) return found == 0 ? fail("no Workbook stream") : olecf_fail("Workbook", error);
    uint32_t size = 0;
    libolecf_item_get_size(stream, &size, &error);
    uint8_t head[4] = {};
    if (libolecf_stream_read_buffer(stream, head, sizeof head, &error) != sizeof head)
        return olecf_fail("reading Workbook", error);
    const unsigned record = head[0] | head[1] << 8;
    libolecf_item_free(&stream, nullptr);
    libolecf_item_free(&root, nullptr);
    libolecf_file_close(file, nullptr);
    libolecf_file_free(&file, nullptr);
    if (record != 0x0809) return fail("Workbook does not start with a BIFF8 BOF record");
    std::printf("libolecf %s: %d items at the root, Workbook stream of %u bytes starts with BOF\n",
                libolecf_get_version(), count, size);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool ok = check_zlib();
    ok = check_libzip() && ok;
    ok = check_expat() && ok;
    ok = check_pugixml() && ok;
    if (argc > 1)
        ok = check_libolecf(argv[1]) && ok;
    else
        std::printf("libolecf %s: linked (no file given)\n", libolecf_get_version());
    std::puts(ok ? "smoke: ok" : "smoke: FAILED");
    return ok ? 0 : 1;
}
