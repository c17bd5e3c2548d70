/*
 * Puts a watch into the shared pool and takes it out again, once its path has been checked.
 */
#include "toolkit/shell/watch/VzSWDC.h"

#include "toolkit/shell/watch/VzSWDC_ThreadPool.h"

CVzSWDC::~CVzSWDC()
{
    StopWatching();
}

bool CVzSWDC::CanWatch()
{
    const CString strPath = GetWatchPath();
    if (strPath.IsEmpty())
        return false;
    return !(strPath.GetLength() > 4 && strPath.Left(3) == _T("::{") && strPath.Right(1) == _T("}"));
}

bool CVzSWDC::StartWatching(bool bStopFirst, bool bChildrenStateNotice)
{
    // Stopping comes before the path check, so a watch whose path no longer qualifies is left
    // unregistered, not running on its old folder.
    if (bStopFirst)
        StopWatching();
    if (!CanWatch())
        return false;
    m_bChildrenStateNotice = bChildrenStateNotice;
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    return pPool != nullptr && pPool->AddWatchChecked(this);
}

void CVzSWDC::StopWatching()
{
    CVzSWDC_ThreadPool* pPool = GetWatchThreadPool();
    if (pPool != nullptr)
        pPool->RemoveWatchChecked(this);
}
