#pragma once

#include <fstream>
#include <ios>
#include <string>

// The file a program writes in place of an older one: written beside it (its name with
// ".partial"), then renamed over it once whole, so that a write that fails (a full disk, a file
// size limit) leaves the older file as it was. What is not a regular file (a device such as
// /dev/stdout, a pipe) is written directly, since it cannot be replaced. Creating one makes a
// file size limit fail the write with an error instead of ending the program. One thread uses an
// instance.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the partial file unless Commit renamed it.
    ~ReplacingFile();

    // False, with the reason in error, when the file cannot be made.
    bool Open(const std::string& path, std::ios::openmode mode, std::string& error);
    std::ofstream& Stream() { return out; }
    // Where the bytes go until Commit: the partial file, or the path itself.
    const std::string& WritePath() const { return writePath; }
    // Closes the file and puts it in place. False, with the reason in error, when a write failed
    // or the rename did; the partial file is then removed and the older file left as it was.
    bool Commit(std::string& error);
    // Whether an older file stands at the path, or may, which the partial file is to replace.
    bool Replaces() const { return beside; }
    // Keeps the partial file as it stands, beside the older file, for the caller to use.
    void KeepPartial() { keep = true; }

private:
    std::string finalPath, writePath;
    std::ofstream out;
    bool beside = false;  // written to a partial file beside finalPath
    bool keep = false;    // the partial file is not removed
};
