/*
 * Asks Windows for each figure and, where the answer is 0, counts for itself by another route. The
 * fallbacks give 0 themselves when they cannot read, so a 0 may mean a figure that was not
 * obtained. Only a process that cannot be opened, or a refused memory or handle query, fails the
 * whole reading.
 */
#include "tools/appdriver/ProcessFigures.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

namespace {

// The PEB's GdiSharedHandleTable and the table's layout (the same in Windows and in Wine): 0x10000
// entries of 24 bytes; a free entry has type 0, a stock object bit 7 of its extended type set.
constexpr size_t kPebGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr size_t kGdiHandleCount = 0x10000;
constexpr size_t kGdiEntryBytes = 24;
constexpr size_t kGdiExtTypeOffset = 12;
constexpr size_t kGdiTypeOffset = 14;
constexpr BYTE kGdiStockFlag = 0x80;

// Follows pointers across the process boundary: the query gives the PEB's address, the PEB the
// table's, and the table is then copied in one read of 0x10000 * 24 = 1,572,864 bytes. The offset
// and the pointer's size are those of this program's own build, so the process asked must have the
// same bitness.
DWORD CountGdiObjects(HANDLE process)
{
    PROCESS_BASIC_INFORMATION basic = {};
    ULONG length = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), &length) != 0 ||
        basic.PebBaseAddress == nullptr)
        return 0;
    void* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const BYTE*>(basic.PebBaseAddress) + kPebGdiTableOffset,
                           &table, sizeof(table), &read) ||
        table == nullptr)
        return 0;
    std::vector<BYTE> entries(kGdiHandleCount * kGdiEntryBytes);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size(), &read))
        return 0;
    DWORD count = 0;
    for (size_t i = 0; i < kGdiHandleCount; ++i) {
        const BYTE* entry = entries.data() + i * kGdiEntryBytes;
        if (entry[kGdiTypeOffset] != 0 && (entry[kGdiExtTypeOffset] & kGdiStockFlag) == 0)
            ++count;
    }
    return count;
}

// The committed private memory, region by region: Wine answers the memory counters of another
// process with 0.
uint64_t CountPrivateBytes(HANDLE process)
{
    uint64_t total = 0;
    MEMORY_BASIC_INFORMATION region = {};
    // Each step starts where the last region ended, so free and reserved regions are passed over
    // too; the walk ends when VirtualQueryEx no longer fills the structure, beyond the last
    // address it can describe.
    for (const BYTE* address = nullptr;
         VirtualQueryEx(process, address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        // A size of 0 would leave the address where it is and the loop without an end.
        if (region.RegionSize == 0)
            break;
    }
    return total;
}

// The system's handle list, as NtQuerySystemInformation gives it: Wine answers the handle count of
// another process with 0.
constexpr ULONG kSystemHandleInformation = 16;
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

struct SystemHandleEntry
{
    ULONG ownerProcessId;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    void* object;
    ULONG access;
};

// The system writes count entries in a row after the header; the array of one only marks where
// they begin, so the list is read through a pointer into a larger buffer.
struct SystemHandleList
{
    ULONG count;
    SystemHandleEntry entries[1];
};

DWORD CountHandles(DWORD processId)
{
    std::vector<BYTE> buffer(1 << 20);
    ULONG needed = 0;
    NTSTATUS status = kInfoLengthMismatch;
    // The needed size can change between two calls as handles come and go, so the query is
    // repeated until it fits. The buffer at least doubles each time, from 1 MiB to 2 MiB, or to
    // the size asked for if that is larger.
    while ((status = NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(kSystemHandleInformation),
                                              buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           kInfoLengthMismatch)
        buffer.resize(std::max<size_t>(buffer.size() * 2, needed));
    if (status != 0)
        return 0;
    const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
    DWORD count = 0;
    for (ULONG i = 0; i < list->count; ++i)
        count += list->entries[i].ownerProcessId == processId ? 1 : 0;
    return count;
}

struct WindowCount
{
    DWORD processId;
    DWORD count;
};

// EnumChildWindows also delivers the children's own children, so counting one per call covers the
// whole tree without recursion.
BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++reinterpret_cast<WindowCount*>(lParam)->count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM lParam)
{
    auto* windows = reinterpret_cast<WindowCount*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId == windows->processId) {
        ++windows->count;
        ::EnumChildWindows(window, &CountChild, lParam);
    }
    return TRUE;
}

DWORD CountWindows(DWORD processId)
{
    WindowCount windows = {processId, 0};
    ::EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

} // namespace

bool ReadProcessFigures(DWORD processId, ProcessFigures& figures)
{
    // The query right serves the counters; the read right is needed to copy the PEB's pointer and
    // the GDI table.
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr)
        return false;
    // PrivateUsage exists only in the extended structure; cb tells the call that the larger one
    // was passed, despite the cast to the plain type.
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof(memory);
    const bool read =
        GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory)) &&
        GetProcessHandleCount(process, &figures.handles);
    if (read) {
        figures.privateBytes = memory.PrivateUsage;
        if (figures.privateBytes == 0)
            figures.privateBytes = CountPrivateBytes(process);
        if (figures.handles == 0)
            figures.handles = CountHandles(processId);
        figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
        if (figures.gdiObjects == 0)
            figures.gdiObjects = CountGdiObjects(process);
        figures.userObjects = GetGuiResources(process, GR_USEROBJECTS);
        if (figures.userObjects == 0)
            figures.userObjects = CountWindows(processId);
    }
    CloseHandle(process);
    return read;
}
