// Copies through a memory archive.
#include "toolkit/bars/commandbars/VzCustomizeCloneBySerialize.h"

#include "framework/include/afxpriv.h"

namespace {
// The memory file grows in steps of this size.
constexpr UINT kCloneFileGrowth = 1024;
} // namespace

// Clones an object by storing it into a memory file and loading a new object of the same run-time
// class from it, so what Serialize does not store is not copied. The caller owns the result; it is
// null when the class cannot create an object or an exception stops the copy.
CObject* VzCustomizeClone::CloneObject(const CObject& object)
{
    CRuntimeClass* pClass = object.GetRuntimeClass();
    CObject* pCopy = nullptr;
    try {
        CMemFile file(kCloneFileGrowth);
        {
            CArchive ar(&file, CArchive::store);
            const_cast<CObject&>(object).Serialize(ar);
            // Closing flushes the archive's buffer into the file, which must happen before it is
            // read back.
            ar.Close();
        }
        file.SeekToBegin();
        pCopy = pClass->CreateObject();
        if (!pCopy)
            return nullptr;
        CArchive ar(&file, CArchive::load);
        pCopy->Serialize(ar);
        ar.Close();
        return pCopy;
    } catch (CException* pException) {
        pException->Delete();
        delete pCopy;
        return nullptr;
    }
}
