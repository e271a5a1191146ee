// One output file of a command, written so that it appears complete or not
// at all, wherever the name points.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace host {

class OutputFile {
 public:
  // Opens `path` for writing.  A regular file, or a name not yet taken, is
  // written as a temporary file beside it that commit() renames over it; a
  // symbolic link is followed, so that the file it names is replaced (the
  // temporary beside that file's own folder entry) and the link stays; a
  // device or FIFO is written directly.  Missing folders are made.  Throws
  // HostError naming the file and the reason.
  explicit OutputFile(const std::string& path);
  // Without commit(), removes the temporary file and the folders it made.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Throws HostError naming the file and the reason (a full disk, a closed
  // pipe, a file size limit, ...).
  void write(const void* bytes, size_t size);
  // Closes the file (and renames the temporary file into place); a failure
  // of either throws HostError as write does.  After a signal it throws
  // Interrupted instead, and nothing is put in place.
  void commit();

  // True when the output is a device or FIFO, written in place.
  bool isDirect() const { return temporary_.empty(); }

 private:
  [[noreturn]] void fail(int error);
  void discard();

  std::string path_;       // as given, for messages
  std::string target_;     // the file written: the path, or what its links name
  std::string temporary_;  // beside the target; empty when written directly
  int descriptor_ = -1;
  bool committed_ = false;
  std::vector<std::filesystem::path> madeFolders_;  // outermost first
};

// Writes a whole file through an OutputFile.
void writeOutputFile(const std::string& path, const void* bytes, size_t size);

}  // namespace host
