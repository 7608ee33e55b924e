#include "run/result_saving.h"

#include "base/failure.h"
#include "platform/atomic_file.h"
#include "platform/file_identity.h"
#include "run/output_name.h"

namespace cs {

std::string saveResult(const ResultWorkbook& result, const std::string& inputPath,
                       const std::optional<std::string>& outputPath) {
    if (outputPath) {
        if (sameFile(*outputPath, inputPath)) {
            throw Failure(
                ErrorNumber::PermissionDenied,
                "file \"" + *outputPath + "\" is the input workbook, which is never replaced");
        }
        writeFileAtomically(*outputPath, result.bytes, ExistingFile::Replace);
        return *outputPath;
    }
    // The default names differ only in their last part, so one staged file serves them all.
    StagedFile staged(defaultOutputPath(inputPath, 1, result.macroEnabled), result.bytes);
    // Try the next name whenever one is taken, even if it was taken by someone else after we
    // looked: an existing file is never replaced by a default name.
    for (int attempt = 1;; ++attempt) {
        const std::string saved = defaultOutputPath(inputPath, attempt, result.macroEnabled);
        if (staged.moveTo(saved, ExistingFile::Keep)) return saved;
        if (attempt == 9999) {
            throw Failure(ErrorNumber::PermissionDenied,
                          "file \"" + saved + "\": every default output name is taken");
        }
    }
}

}  // namespace cs
