// The holder's synchronisation streams: the holders of several modules in one process keep the same
// theme by sending each other its run-time class (no theme stores more state than that), and the
// theme can be saved and restored the same way through an archive.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

constexpr int kSyncBufferSize = 4096;

bool RewindStream(IStream* pStream)
{
    const LARGE_INTEGER start = {};
    return SUCCEEDED(pStream->Seek(start, STREAM_SEEK_SET, nullptr));
}

// A theme of the class stored next in the archive; throws when the class is unknown or no theme.
CVzPaintManager* CreateStoredTheme(CArchive& ar)
{
    CRuntimeClass* pClass = ar.ReadClass();
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CVzPaintManager))) {
        delete pObject;
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    return static_cast<CVzPaintManager*>(pObject);
}

} // namespace

IStream* CVzPaintManager::CVzPaintManagerAutoPtr::CreateSyncStream(HGLOBAL hGlobal)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    if (!m_pTheme)
        return nullptr;
    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, hGlobal == nullptr, &pStream)) || !pStream)
        return nullptr;
    try {
        COleStreamFile file;
        file.Attach(pStream);
        CArchive ar(&file, CArchive::store, kSyncBufferSize);
        ar.WriteClass(m_pTheme->GetRuntimeClass());
        m_pTheme->SerializeSyncState(ar);
        ar.Close();
        if (RewindStream(pStream))
            return pStream;
    } catch (CException* pException) {
        pException->Delete();
    }
    pStream->Release();
    return nullptr;
}

void CVzPaintManager::CVzPaintManagerAutoPtr::ApplySyncStream(IStream* pStream)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    if (!pStream || m_bSynchronizing)
        return;
    m_bSynchronizing = true;
    CVzPaintManager* pTheme = nullptr;
    try {
        COleStreamFile file;
        file.Attach(pStream);
        CArchive ar(&file, CArchive::load, kSyncBufferSize);
        pTheme = CreateStoredTheme(ar);
        pTheme->SerializeSyncState(ar);
        ar.Close();
        // The holder owns the theme from here, installed or refused. The theme goes on to this holder's
        // own peers also when the install was refused (another one is running here).
        CVzPaintManager* pInstalling = pTheme;
        pTheme = nullptr;
        SetGlobalTheme(pInstalling);
        BroadcastToPeers(nullptr);
    } catch (CException* pException) {
        pException->Delete();
    }
    delete pTheme;
    m_bSynchronizing = false;
}

bool CVzPaintManager::CVzPaintManagerAutoPtr::SerializeTheme(CArchive& ar, bool bThrow)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    CVzPaintManager* pTheme = nullptr;
    try {
        if (ar.IsStoring()) {
            CVzPaintManager* pCurrent = GetPaintManager();
            if (!pCurrent)
                AfxThrowArchiveException(CArchiveException::genericException);
            ar << DWORD(0);
            ar.WriteClass(pCurrent->GetRuntimeClass());
            // Settings that cannot be stored fail the whole stream, as a missing theme does.
            if (!pCurrent->SerializeThemeSettings(ar, true))
                AfxThrowArchiveException(CArchiveException::genericException);
            return true;
        }
        DWORD dwReserved = 0;
        ar >> dwReserved;
        pTheme = CreateStoredTheme(ar);
        if (!pTheme->SerializeThemeSettings(ar, true))
            AfxThrowArchiveException(CArchiveException::genericException);
        CVzPaintManager* pInstalling = pTheme;
        pTheme = nullptr;
        return SetGlobalTheme(pInstalling);
    } catch (CException* pException) {
        delete pTheme;
        if (bThrow)
            throw;
        pException->Delete();
        return false;
    }
}
