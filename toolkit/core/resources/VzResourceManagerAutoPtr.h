// The holder of the resource manager in force: built by static initialisation without a manager,
// it installs the default one on first use, owns whichever is installed, and as a synchronize sink
// hands the manager's class and settings to peer holders as a stream.
#pragma once

#include "toolkit/paint/VzPmSynchronizeSink.h"
#include "toolkit/core/resources/VzResourceManager.h"

class CVzResourceManager::CVzResourceManagerAutoPtr : public CVzPmSynchronizeSink
{
public:
    CVzResourceManagerAutoPtr() = default;
    CVzResourceManagerAutoPtr(const CVzResourceManagerAutoPtr&) = delete;
    CVzResourceManagerAutoPtr& operator=(const CVzResourceManagerAutoPtr&) = delete;
    ~CVzResourceManagerAutoPtr() override;

    CVzResourceManager* GetManager();
    CVzResourceManager* operator->() { return GetManager(); }
    // Deletes the installed manager and takes this one (null: a new default manager).
    void InstallResourceManager(CVzResourceManager* pManager);

    // A stream on the memory block (a new block freed with the stream for null) holding the installed
    // manager's class record and settings, rewound; null on any failure. The caller releases it.
    IStream* CreateSyncStream(HGLOBAL hGlobal) override;
    // Installs the manager a stream describes and passes it on to the peers; ignored for null and
    // while a stream is being applied.
    void ApplySyncStream(IStream* pStream) override;

private:
    static constexpr int kArchiveBufferSize = 4096;
    CVzResourceManager* m_pManager = NULL;
};

extern CVzResourceManager::CVzResourceManagerAutoPtr g_ResourceManager;
