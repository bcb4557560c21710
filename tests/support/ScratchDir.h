// A fresh folder for one test, removed again when the test ends. Named after
// the process and the running test, so tests may run side by side.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "railguard") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
      if (c == '/') {
        c = '_';  // parameterised test names
      }
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `text` to `name` below the folder and returns the file's path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Copies the data tables (.csv and .json) of `from` into `name` below the folder (or the folder itself).
  std::filesystem::path CopyTables(const std::filesystem::path& from, const std::string& name = "") const {
    const std::filesystem::path copy = name.empty() ? path_ : path_ / name;
    std::filesystem::create_directories(copy);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".csv" || ext == ".json")) {
        std::filesystem::copy_file(entry.path(), copy / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
    return copy;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
