// The animated element of a toolkit window: it keeps the previous and the next captured look of its
// area, the current step and its rectangle, and paints the cross-fade between the two looks while its
// animation site's timer steps it. Buttons, bar items and other toolkit elements derive from it; a
// window that is one element uses CVzAnimationSingleton.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"

class CVzAnimationSite;
class CVzAnimationParameters;

class CVzAnimationClient
{
public:
    static constexpr BYTE kAnimationEnabled = 0x01;
    // Capture through the window DC: non-client area included, client area excluded.
    static constexpr BYTE kWindowDcCapture = 0x02;

    // A client with a site that does not know it yet is added at the end of the site's clients.
    explicit CVzAnimationClient(CVzAnimationSite* pSite = nullptr, bool bEnabled = true,
                                bool bWindowDcCapture = false, int nInitialStep = 0,
                                int nDefaultStepCount = 0, int nDefaultStepTime = 0,
                                const RECT* pRect = nullptr);
    CVzAnimationClient(const CVzAnimationClient&) = delete;
    CVzAnimationClient& operator=(const CVzAnimationClient&) = delete;
    virtual ~CVzAnimationClient();

    virtual void LockAnimation();
    virtual void UnlockAnimation();
    // Disabled, or locked.
    virtual bool IsAnimationBlocked() const;
    virtual CVzAnimationSite* GetAnimationSite() const;
    virtual void SetAnimationSite(CVzAnimationSite* pSite);
    virtual CVzBitmap& GetStateImage(bool bNext);
    virtual bool AreStateImagesEmpty() const;
    // Also sets the step to 0.
    virtual void EmptyStateImages();
    virtual int GetAnimationStep() const;
    virtual void SetAnimationStep(int nStep);
    virtual int GetDefaultStepCount() const;
    virtual void SetDefaultStepCount(int nStepCount);
    virtual int GetDefaultStepTime() const;
    virtual void SetDefaultStepTime(int nStepTime);
    virtual bool IsWindowDcCapture() const;
    virtual void SetFlagBit1(bool bWindowDcCapture);
    virtual bool IsAnimationEnabled() const;
    // Answers whether the flag changed.
    virtual bool SetFlagBit0(bool bEnabled);
    virtual bool AnimationHasMoreSteps(int nType) const;
    virtual const RECT& GetAnimationRect() const;
    virtual void SetAnimationRect(const RECT* pRect);
    // Takes the DC's look of the rectangle as the next image (the old next image becomes the previous
    // one), then starts the animation with bStart, else stops it.
    virtual bool AnimationCaptureState(CDC& dc, const RECT& rect, bool bStart, int nType);
    // Draws the element's present look into the capture buffer; the window class's part.
    virtual void RenderAnimationState(CDC& dc, const RECT& rect, bool bStart, int nType);
    virtual void OnAnimationStateCaptured(CVzBitmap& nextImage);
    virtual bool InvalidateAnimationRect();
    // True when the cross-fade frame was painted and the window class paints nothing else there.
    virtual bool PaintAnimationFrame(CDC& dc);
    virtual void ResetAnimationStep(int nType);
    virtual void FinishAnimationSteps(int nType);
    virtual int GetAnimationStepCount(int nType) const;
    virtual int GetAnimationStepTime(int nType) const;
    // The current theme's parameters for the type; null means the client's defaults.
    virtual CVzAnimationParameters* GetAnimationParameters(int nType) const;
    virtual int GetAnimationType() const;
    virtual void SetAnimationType(int nType);

    bool AnimationCaptureFromWindow(HWND hWnd, const RECT& rect, bool bStart, int nType);
    bool AnimationCaptureFromSiteWindow(bool bStart, int nType);

protected:
    CVzAnimationSite* m_pSite;
    CVzBitmap m_bmpPrevious;
    CVzBitmap m_bmpNext;
    int m_nAnimationStep;
    int m_nDefaultStepCount;
    int m_nDefaultStepTime;
    BYTE m_nClientFlags;
    RECT m_rcAnimation;
    int m_nLockCount = 0;
    int m_nAnimationType = 0;

private:
    friend class CVzAnimationSite;
    // Whether the site exists and lists this client.
    bool IsKnownToSite() const;
    // The capture's preconditions shared by the window and the DC roads.
    bool CanCapture(int nType) const;
};
