#pragma once
// Reading files through kernel handles: CreateFileA, GetFileSize, ReadFile, CloseHandle.
//
// Names are the system's "ANSI" (UTF-8) Windows-style paths. Opening is for reading an existing
// ordinary file. The share mode is honoured between opens of this platform, within the process
// and across processes: an open that does not share reading holds the file alone (an exclusive
// lock on its own open file description), so a second open fails while it lasts.
#include "platform/kernel/Types.h"

namespace platform::kernel {

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// INVALID_HANDLE_VALUE when the file is missing, is no ordinary file, cannot be read, is held
// by an open that does not share it, or when anything but generic read of an existing file is
// asked for. `security` and `templateFile` are ignored.
HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                   const void* security, DWORD creationDisposition, DWORD flagsAndAttributes,
                   HANDLE templateFile);

// The low 32 bits of the size, the high ones in *sizeHigh when given; INVALID_FILE_SIZE (and
// *sizeHigh 0) for a handle that names no open file.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);

// Reads up to `toRead` bytes from the current position; fewer only at the end of the file.
// `overlapped` must be null.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* bytesRead, void* overlapped);

// Closes a file handle and releases what it held; FALSE for anything else.
BOOL CloseHandle(HANDLE object);

}  // namespace platform::kernel
