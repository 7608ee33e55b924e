#pragma once

#include <string>

namespace cs::test {

// The folder of the shared workbook corpus, which stands beside the repository (../shared);
// COLUMN_SUMMARY_CORPUS overrides it. Empty when neither exists.
std::string corpusFolder();

// A file of the corpus, or the empty text when the corpus or the file is absent.
std::string corpusFile(const std::string& name);

}  // namespace cs::test
