// Sections: construction, peers, broadcasting.
#include "toolkit/paint/VzPmSynchronizeSink.h"

// ---- Construction ----

CVzPmSynchronizeSink::CVzPmSynchronizeSink() : m_dwThreadId(::GetCurrentThreadId()) {}

CVzPmSynchronizeSink::~CVzPmSynchronizeSink() = default;

CCriticalSection& CVzPmSynchronizeSink::stat_GetSyncLock()
{
    // Built on the first call, so a sink constructed during static initialization elsewhere still
    // finds a ready lock.
    static CCriticalSection lock;
    return lock;
}

DWORD CVzPmSynchronizeSink::GetThreadId() const
{
    return m_dwThreadId;
}

bool CVzPmSynchronizeSink::IsSynchronizing() const
{
    return m_bSynchronizing;
}

bool CVzPmSynchronizeSink::IsSameSink(const CVzPmSynchronizeSink* pSink) const
{
    return pSink == this;
}

// ---- Peers ----

INT_PTR CVzPmSynchronizeSink::FindPeerIndex(const CVzPmSynchronizeSink* pSink) const
{
    for (INT_PTR i = 0; i < m_peers.GetSize(); ++i) {
        // The listed peer is asked through the virtual IsSameSink, so a derived sink can decide
        // for itself what counts as the same sink.
        if (m_peers[i]->IsSameSink(pSink))
            return i;
    }
    return -1;
}

bool CVzPmSynchronizeSink::InstallPeerSink(CVzPmSynchronizeSink* pSink, bool bInstall, bool bSynchronizeNow)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    if (!bInstall) {
        if (!pSink) {
            // Drops the pointers only; the sinks themselves are not deleted.
            m_peers.RemoveAll();
            return true;
        }
        const INT_PTR index = FindPeerIndex(pSink);
        if (index < 0)
            return false;
        m_peers.RemoveAt(index);
        return true;
    }
    if (!pSink || IsSameSink(pSink))
        return false;
    // A sink already listed is not added twice, yet the call goes on, so installing it again with
    // bSynchronizeNow sends it the state once more.
    if (FindPeerIndex(pSink) < 0)
        m_peers.Add(pSink);
    if (bSynchronizeNow) {
        if (IStream* pStream = CreateSyncStream(nullptr)) {
            pSink->ApplySyncStream(pStream);
            pStream->Release();
        }
    }
    return true;
}

// ---- Broadcasting ----

void CVzPmSynchronizeSink::BroadcastToPeers(HGLOBAL hGlobal)
{
    CSingleLock lock(&stat_GetSyncLock(), TRUE);
    // Tested first, so that without peers no state is serialized.
    if (m_peers.IsEmpty())
        return;
    IStream* pStream = CreateSyncStream(hGlobal);
    if (!pStream)
        return;
    for (INT_PTR i = 0; i < m_peers.GetSize(); ++i) {
        m_peers[i]->ApplySyncStream(pStream);
        // All peers share one stream, and an apply may leave it at its end; without the rewind the
        // next peer could find nothing to read. A failed seek ends the round, but the stream is
        // still released.
        const LARGE_INTEGER start = {};
        if (FAILED(pStream->Seek(start, STREAM_SEEK_SET, nullptr)))
            break;
    }
    pStream->Release();
}
