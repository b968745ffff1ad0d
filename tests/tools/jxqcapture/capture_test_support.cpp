/*
 * Runs commands against temporary streams and builds the capture files they read. Setup failures
 * abort the process, so no test goes on with a broken file.
 */
#include "capture_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "commands.h"

namespace jxqcapture_test {
namespace {

// Closing the file also deletes it, as it comes from tmpfile.
std::string ReadBack(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

}  // namespace

Outcome Jxqcapture(const std::vector<std::string>& words) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int code = jxqcapture::RunJxqcapture(words, out, err);
  return {code, ReadBack(out), ReadBack(err)};
}

std::vector<std::string> CsvAddresses(const std::string& csv) {
  std::vector<std::string> addresses;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) addresses.push_back(line.substr(0, line.find(',')));
  return addresses;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the X's in place, so the pattern holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "jxqcapture-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WriteSparseCapture(const std::string& path, const std::vector<CapturePatch>& patches, uint64_t size) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // ftruncate sets the length without writing data, and the unwritten bytes read as zero.
  if (file < 0 || ftruncate(file, static_cast<off_t>(size)) != 0) std::abort();
  for (const CapturePatch& patch : patches) {
    // User memory starts at 0x08400000, so address 0x08400010 lands at offset 16.
    const off_t at = static_cast<off_t>(patch.address - 0x08400000u);
    if (pwrite(file, patch.bytes.data(), patch.bytes.size(), at) != static_cast<ssize_t>(patch.bytes.size())) std::abort();
  }
  close(file);
}

}  // namespace jxqcapture_test
