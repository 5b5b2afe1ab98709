// SPDX-License-Identifier: MIT
#pragma once
// What the writers of the settings, the table and the prompt's history
// share: which symbolic links a write may follow, the lock that writers of
// one file take beside it, and replacing a file whole. Files beside a
// target are opened relative to its folder, so a target whose path just
// fits the system's limit has them too.
#include <sys/types.h>

#include <string>

// Whether the kernel would let this process follow the symbolic link at
// path (fs.protected_symlinks): not when the link sits in a sticky folder
// that everyone may write (such as /tmp) and is owned neither by this
// process's user nor by the folder's owner. A link the program resolves
// itself (readlink) must pass the same test.
bool MayFollowLink(const std::string& path);

// Follows the chain of symbolic links at path as a write of path would,
// also when the last link names a file that does not exist yet: target is
// the path the chain ends at (path itself when it is no link; a link of
// /proc that names no path, such as that of an open pipe, is its own end).
// 0, ELOOP for
// a loop or a chain longer than the system's 40 links, EACCES for a link
// that MayFollowLink refuses.
int FollowWriteLinks(const std::string& path, std::string& target);

// The folder of path (with no final slash; "." for a bare name, "/" for the
// root) and its last component.
void SplitPath(const std::string& path, std::string& folder, std::string& name);

// An exclusive advisory lock (flock) that writers of one file take on
// ".NAME" plus a suffix beside it, held from reading the file to renaming
// the new one over it (a lock on the file itself would go with the
// replaced file). Unlock removes the lock file before it lets go, so none
// stays beside the file; whoever locked a file that is no longer the one
// under that name tries again. Folder is the target's folder, open.
struct FileLock {
  int Folder = -1;
  int Fd = -1;
  std::string Name;  // of the lock file, in Folder
};

// Takes the lock for target, waiting at most waitMilliseconds for another
// holder. False (lock released) when the folder cannot be opened, the lock
// file cannot be made, or the wait ran out.
bool LockBeside(const std::string& target, const char* suffix, int waitMilliseconds, FileLock& lock);
// Takes a lock on target's folder itself (an flock on the folder), which
// leaves no file behind, also when the holder is killed. False where the
// file system takes no lock on a folder, or the wait ran out.
bool LockFolderOf(const std::string& target, int waitMilliseconds, FileLock& lock);
void Unlock(FileLock& lock);

// Replaces name in the locked folder by a file holding content with the
// given mode: writes ".NAME.tmp", flushes it to the disk and renames it
// over name, so the file is always the old one or the whole new one. The
// temporary name is fixed, and the caller holds the lock: one that a kill
// left is removed by the next write. False, leaving no temporary file,
// when any step fails.
bool ReplaceFileWhole(const FileLock& lock, const std::string& name, const std::string& content, mode_t mode);
