// Keeps holders of several modules of one process in step: a sink knows its peer sinks and hands
// them its state as a serialized stream whenever that state changes. The paint manager's holder
// (the theme) and the resource manager's holder derive from it; each writes and applies its own
// stream. Every operation runs under one process-wide lock.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxmt.h"
#include "framework/include/afxtempl.h"
#include <objidl.h>

class CVzPmSynchronizeSink
{
public:
    CVzPmSynchronizeSink();
    CVzPmSynchronizeSink(const CVzPmSynchronizeSink&) = delete;
    CVzPmSynchronizeSink& operator=(const CVzPmSynchronizeSink&) = delete;
    virtual ~CVzPmSynchronizeSink();

    // The thread that built the sink.
    virtual DWORD GetThreadId() const;
    // True while a peer's stream is being applied.
    virtual bool IsSynchronizing() const;
    virtual bool IsSameSink(const CVzPmSynchronizeSink* pSink) const;
    // Install: adds the sink once (never null or this one) and, when asked, hands it this sink's state
    // at once. Uninstall: removes the sink, or every peer for null; false when the sink is no peer.
    virtual bool InstallPeerSink(CVzPmSynchronizeSink* pSink, bool bInstall, bool bSynchronizeNow);
    // A stream of this sink's state, positioned at its start, on the given memory (null: new memory
    // freed with the stream); null when there is nothing to send or it cannot be made. The caller
    // releases it.
    virtual IStream* CreateSyncStream(HGLOBAL hGlobal) = 0;
    // Takes over a peer's state; ignored for null and while already applying one.
    virtual void ApplySyncStream(IStream* pStream) = 0;
    // Hands this sink's state to every peer, in order.
    virtual void BroadcastToPeers(HGLOBAL hGlobal);

    // The index of the first peer that is the given sink, or -1.
    INT_PTR FindPeerIndex(const CVzPmSynchronizeSink* pSink) const;
    INT_PTR GetPeerCount() const { return m_peers.GetSize(); }

    // The process-wide lock every synchronisation operation holds; it may be taken again by the thread
    // holding it, as a peer's apply does while broadcasting on.
    static CCriticalSection& stat_GetSyncLock();

protected:
    // Set by ApplySyncStream while it runs, so that a stream coming back from a peer is not reapplied.
    bool m_bSynchronizing = false;

private:
    DWORD m_dwThreadId;
    CTypedPtrArray<CPtrArray, CVzPmSynchronizeSink*> m_peers;
};
