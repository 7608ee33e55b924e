// The compound file read with libolecf, in the Windows build, where libgsf would bring GLib
// with it. The same checks and the same reports as the libgsf reader.
#include <libolecf.h>

#include <algorithm>
#include <cstdio>

#include "base/failure.h"
#include "platform/files/input_file.h"
#include "platform/files/windows_text.h"
#include "workbook/xls/compound_file.h"

namespace cs {

// Owns both library handles. The destructor checks each one, so it also cleans up after an open
// that failed halfway; the root item goes before the file it came from.
struct CompoundFileRoot {
    libolecf_file_t* file = nullptr;
    libolecf_item_t* root = nullptr;

    ~CompoundFileRoot() {
        if (root != nullptr) libolecf_item_free(&root, nullptr);
        if (file != nullptr) {
            libolecf_file_close(file, nullptr);
            libolecf_file_free(&file, nullptr);
        }
    }
};

namespace {

Failure damaged(const std::string& path, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + path + "\": " + why);
}

// The library's reason, on one line; the error is freed.
std::string takeMessage(libolecf_error_t*& error) {
    std::string message = "unknown reason";
    if (error != nullptr) {
        char buffer[512] = {};
        if (libolecf_error_sprint(error, buffer, sizeof buffer) > 0) message = buffer;
        libolecf_error_free(&error);
    }
    // Line breaks become spaces, and those left at the end are then trimmed, so the text fits
    // inside the brackets of open's message.
    std::replace(message.begin(), message.end(), '\n', ' ');
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return message;
}

// Holds one item for a scope: the library fills `item` through its address, and every way out, a
// throw included, frees it.
struct Item {
    libolecf_item_t* item = nullptr;
    ~Item() {
        if (item != nullptr) libolecf_item_free(&item, nullptr);
    }
};

// The item's name in UTF-8, or "" if the library gives none. For "Workbook" the size is 9: nine
// bytes are filled and the name is cut to 8. A size of 0 leaves early, since size - 1 would wrap.
std::string nameOf(libolecf_item_t* item) {
    std::size_t size = 0;
    if (libolecf_item_get_utf8_name_size(item, &size, nullptr) != 1 || size == 0) return "";
    std::string name(size, '\0');
    if (libolecf_item_get_utf8_name(item, reinterpret_cast<uint8_t*>(name.data()), size, nullptr) !=
        1) {
        return "";
    }
    name.resize(size - 1);  // the size counts the terminating NUL
    return name;
}

}  // namespace

void CompoundFileRootDeleter::operator()(CompoundFileRoot* root) const {
    delete root;
}

CompoundFile CompoundFile::open(const std::string& path) {
    std::uint64_t fileSize = 0;
    {
        // Our own opener first: the same reports for a missing, unreadable or odd file as on
        // every platform, and the size the streams are checked against.
        InputFile file = openInputFile(path);
        // The 64-bit calls are needed because long has 32 bits on Windows, so ftell could not give
        // a size of 2 GB or more.
        if (_fseeki64(file.get(), 0, SEEK_END) != 0) {
            throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
        }
        fileSize = static_cast<std::uint64_t>(_ftelli64(file.get()));
    }
    auto root = std::make_unique<CompoundFileRoot>();
    libolecf_error_t* error = nullptr;
    if (libolecf_file_initialize(&root->file, &error) != 1) throw std::bad_alloc();
    if (libolecf_file_open_wide(root->file, extendedPath(path).c_str(), LIBOLECF_OPEN_READ,
                                &error) != 1) {
        // Freed here, which also nulls the pointer, so the destructor does not close a file that
        // never opened. If getting the root item fails below, the file is open, and the destructor
        // closes and frees it.
        libolecf_file_free(&root->file, nullptr);
        throw damaged(path, "the compound file is damaged (" + takeMessage(error) + ")");
    }
    if (libolecf_file_get_root_item(root->file, &root->root, &error) != 1) {
        throw damaged(path, "the compound file is damaged (" + takeMessage(error) + ")");
    }
    return CompoundFile(path, root.release(), fileSize);
}

CompoundFile::CompoundFile(std::string path, CompoundFileRoot* root, std::uint64_t fileSize)
    : path_(std::move(path)), root_(root), fileSize_(fileSize) {
    int count = 0;
    if (libolecf_item_get_number_of_sub_items(root_->root, &count, nullptr) != 1) count = 0;
    for (int i = 0; i < count; ++i) {
        Item child;
        if (libolecf_item_get_sub_item(root_->root, i, &child.item, nullptr) != 1) {
            // An empty name keeps the place: names_[i] must stay sub-item i, because read fetches
            // the item by the index of its name.
            names_.emplace_back();
            continue;
        }
        names_.push_back(nameOf(child.item));
    }
}

std::string CompoundFile::read(std::string_view name, std::uint64_t limit) const {
    std::string stream = "stream \"" + std::string(name) + "\"";
    int index = indexOf(name);
    if (index < 0) throw damaged(path_, "the compound file has no " + stream);
    Item child;
    libolecf_error_t* error = nullptr;
    if (libolecf_item_get_sub_item(root_->root, index, &child.item, &error) != 1) {
        // Called only to free the error; its text is not used.
        takeMessage(error);
        throw damaged(path_, stream + " cannot be read: the compound file is damaged");
    }
    uint8_t type = 0;
    if (libolecf_item_get_type(child.item, &type, nullptr) != 1 ||
        type != LIBOLECF_ITEM_TYPE_STREAM) {
        throw damaged(path_, "\"" + std::string(name) + "\" is a storage, not a stream");
    }
    uint32_t declared = 0;
    if (libolecf_item_get_size(child.item, &declared, nullptr) != 1) {
        throw damaged(path_, stream + " cannot be read: the compound file is damaged");
    }
    return readStream(name, declared, limit, [&](char* buffer, std::size_t n) {
        const ssize_t got =
            libolecf_stream_read_buffer(child.item, reinterpret_cast<uint8_t*>(buffer), n, &error);
        // A failed read gives -1 and a cut-short one fewer than n; both count as failure. The
        // signed cast keeps -1 from comparing as a huge number.
        if (got == static_cast<ssize_t>(n)) return true;
        takeMessage(error);
        return false;
    });
}

}  // namespace cs
