#include "run/host/result_saving.h"

#include <functional>
#include <memory>

#include "base/failure.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_identity.h"
#include "run/host/output_name.h"

namespace cs {
namespace {

constexpr int kLastAttempt = 9999;

// Moves `staged` to the first free name that `nameOf` gives, never replacing a file, even one
// that appears while the names are tried.
std::string moveToFreeName(StagedFile& staged, const std::function<std::string(int)>& nameOf) {
    for (int attempt = 1;; ++attempt) {
        const std::string saved = nameOf(attempt);
        if (staged.moveTo(saved, ExistingFile::Keep)) return saved;
        if (attempt == kLastAttempt) {
            throw Failure(ErrorNumber::PermissionDenied,
                          "file \"" + saved + "\": every default output name is taken");
        }
    }
}

}  // namespace

SavedResult saveResult(const ResultWorkbook& result, const std::string& inputPath,
                       const std::optional<std::string>& outputPath) {
    // -o may replace files, but never the input, not even by a drawing's name beside it.
    if (outputPath) {
        std::vector<std::string> replaced = {*outputPath};
        for (const CompanionFile& companion : result.companions)
            replaced.push_back(companionPath(*outputPath, companion.suffix, 1));
        for (const std::string& path : replaced) {
            if (sameFile(path, inputPath)) {
                throw Failure(
                    ErrorNumber::PermissionDenied,
                    "file \"" + path + "\" is the input workbook, which is never replaced");
            }
        }
    }
    // Every file staged before any is moved into place. The default names differ only in their
    // last part, so one staged file serves each file's names.
    const std::string firstName =
        outputPath ? *outputPath : defaultOutputPath(inputPath, 1, result.macroEnabled);
    StagedFile workbook(firstName, result.bytes);
    std::vector<std::unique_ptr<StagedFile>> companions;
    for (const CompanionFile& companion : result.companions) {
        companions.push_back(std::make_unique<StagedFile>(
            companionPath(firstName, companion.suffix, 1), companion.bytes));
    }

    SavedResult saved;
    if (outputPath) {
        workbook.moveTo(*outputPath, ExistingFile::Replace);
        saved.workbook = *outputPath;
    } else {
        saved.workbook = moveToFreeName(workbook, [&](int attempt) {
            return defaultOutputPath(inputPath, attempt, result.macroEnabled);
        });
    }
    for (std::size_t i = 0; i < companions.size(); ++i) {
        const std::string& suffix = result.companions[i].suffix;
        if (outputPath) {
            const std::string path = companionPath(saved.workbook, suffix, 1);
            companions[i]->moveTo(path, ExistingFile::Replace);
            saved.companions.push_back(path);
        } else {
            saved.companions.push_back(moveToFreeName(*companions[i], [&](int attempt) {
                return companionPath(saved.workbook, suffix, attempt);
            }));
        }
    }
    return saved;
}

}  // namespace cs
