/*
 * Names the folder after two random numbers, so tests are very unlikely to share one.
 */
#pragma once
// A fresh folder under the system temp folder, removed with the object.

#include <filesystem>
#include <random>
#include <string>

class TestFolder {
public:
  TestFolder() {
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() /
             ("kvtutility-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(m_path);
  }
  ~TestFolder() {
    // Takes the error instead of an exception, which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  // A copy would remove the same folder while the other object still uses it.
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};
