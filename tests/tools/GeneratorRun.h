// Runs the generator binary of the build into temporary places.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace tessaly::testing {

inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tessaly_rtpgen_" + std::to_string(getpid()) + "_" + name);
}

// Runs rtpgen with the arguments; the test fails when it does not succeed.
inline void RunGenerator(const std::string& arguments) {
  std::string command = std::string("\"") + RTPGEN_EXE + "\" " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A fresh run-time package.
inline std::filesystem::path GeneratePackage(const std::string& name) {
  std::filesystem::path folder = TempPath(name);
  std::filesystem::remove_all(folder);
  RunGenerator("\"" + folder.string() + "\"");
  return folder;
}

// A fresh default database file.
inline std::filesystem::path GenerateDataBase(const std::string& name) {
  std::filesystem::path file = TempPath(name + ".ldb");
  std::filesystem::remove(file);
  RunGenerator("--database \"" + file.string() + "\"");
  return file;
}

}  // namespace tessaly::testing
