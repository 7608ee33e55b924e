/*
 * Opens a compound file through libgsf and hands out its top-level streams as strings. open passes
 * the file to libgsf, and the constructor lists the children's names once; read turns a name into
 * a position in that list and asks libgsf for the child at the same position. The list and
 * libgsf's child numbering must therefore stay in step. open, read and the release of the root
 * each hold a QuietGsf while they call the library.
 */
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "base/failure.h"
#include "platform/files/input_file.h"
#include "workbook/xls/compound_file.h"

namespace cs {

struct CompoundFileRoot {
    GsfInfile* infile;
};

namespace {

Failure damaged(const std::string& path, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + path + "\": " + why);
}

void ignoreLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// While alive, libgsf's warnings (it reports damaged files through GLib's log as well as through
// its result) go nowhere: the failure we throw says the same once, with the file's name.
class QuietGsf {
  public:
    QuietGsf() {
        // GLib passes fatal and recursive messages to a handler only if its mask has those two
        // flags. G_LOG_LEVEL_ERROR is not in the mask, so such messages still get GLib's usual
        // handling.
        constexpr auto levels = static_cast<GLogLevelFlags>(
            G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO |
            G_LOG_LEVEL_DEBUG | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
        for (int i = 0; i < kDomains; ++i) {
            handlers_[i] = g_log_set_handler(kDomainNames[i], levels, ignoreLogMessage, nullptr);
        }
    }
    ~QuietGsf() {
        for (int i = 0; i < kDomains; ++i) g_log_remove_handler(kDomainNames[i], handlers_[i]);
    }
    QuietGsf(const QuietGsf&) = delete;
    QuietGsf& operator=(const QuietGsf&) = delete;

  private:
    // Some of libgsf's warnings carry no log domain at all (nullptr).
    static constexpr int kDomains = 3;
    static constexpr const char* kDomainNames[kDomains] = {"libgsf", "libgsf:msole", nullptr};
    guint handlers_[kDomains] = {};
};

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfRef = std::unique_ptr<T, GObjectUnref>;

// Copies the text before g_clear_error frees it and sets the caller's pointer to null; a null
// error gives "unknown reason".
std::string takeMessage(GError*& error) {
    std::string message = error && error->message ? error->message : "unknown reason";
    g_clear_error(&error);
    return message;
}

}  // namespace

void CompoundFileRootDeleter::operator()(CompoundFileRoot* root) const {
    QuietGsf quiet;
    g_object_unref(root->infile);
    delete root;
}

CompoundFile CompoundFile::open(const std::string& path) {
    InputFile file = openInputFile(path);
    struct stat info {};
    if (::fstat(fileno(file.get()), &info) != 0) {
        throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
    }
    QuietGsf quiet;
    GsfRef<GsfInput> input(gsf_input_stdio_new_FILE(path.c_str(), file.get(), FALSE));
    // On failure `file` still owns the handle and closes it, so the release comes only after this
    // check.
    if (!input) throw damaged(path, "the file cannot be read as a compound file");
    file.release();  // the input closes it now
    GError* error = nullptr;
    GsfInfile* root = gsf_infile_msole_new(input.get(), &error);
    if (root == nullptr) {
        throw damaged(path, "the compound file is damaged (" + takeMessage(error) + ")");
    }
    g_clear_error(&error);
    return CompoundFile(path, new CompoundFileRoot{root}, static_cast<std::uint64_t>(info.st_size));
}

CompoundFile::CompoundFile(std::string path, CompoundFileRoot* root, std::uint64_t fileSize)
    : path_(std::move(path)), root_(root), fileSize_(fileSize) {
    int count = gsf_infile_num_children(root_->infile);
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(root_->infile, i);
        // A child without a name still takes a slot, or every later name would lead read to the
        // wrong child.
        names_.emplace_back(name ? name : "");
    }
}

std::string CompoundFile::read(std::string_view name, std::uint64_t limit) const {
    std::string stream = "stream \"" + std::string(name) + "\"";
    int index = indexOf(name);
    if (index < 0) throw damaged(path_, "the compound file has no " + stream);
    QuietGsf quiet;
    GsfRef<GsfInput> child(gsf_infile_child_by_index(root_->infile, index));
    if (!child) throw damaged(path_, stream + " cannot be read: the compound file is damaged");
    // libgsf's streams inside a compound file are GsfInfile objects too, so the type alone does
    // not tell; the child count does: -1 for a stream, 0 or more for a storage, even an empty one.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
        throw damaged(path_, "\"" + std::string(name) + "\" is a storage, not a stream");
    }
    return readStream(name, gsf_input_size(child.get()), limit, [&](char* buffer, std::size_t n) {
        // libgsf returns null when fewer than n bytes are left, which readStream takes as a
        // cut-short stream.
        return gsf_input_read(child.get(), n, reinterpret_cast<guint8*>(buffer)) != nullptr;
    });
}

}  // namespace cs
