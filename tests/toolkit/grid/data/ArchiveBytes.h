// Helpers for archive tests: store into bytes, load from bytes.
#pragma once

#include "framework/include/afx.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxMemFile.h"

#include <vector>

template <class Store> std::vector<BYTE> StoredBytes(Store store)
{
    CMemFile file;
    {
        // The archive buffers its writes, so it is closed before the file length is taken.
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// The bytes come by value because CMemFile works directly on this buffer, which must outlive both
// the file and the archive.
template <class Load> void LoadFromBytes(std::vector<BYTE> bytes, Load load)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    load(ar);
}
