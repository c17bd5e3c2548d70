// How an animated state change runs: how many frames and how long each lasts. The themes hand out one
// of five process-wide sets (GetAnimationParameters); the animation clients of the toolkit core
// read them, and a set of 0 steps means the change is not animated.
#pragma once

class CVzAnimationParameters
{
public:
    // The process-wide sets, by index: (0, 0) no animation, (5, 40), (6, 40), (7, 40), (4, 80).
    enum
    {
        kNoAnimation = 0,
        kFiveSteps = 1,
        kSixSteps = 2,
        kSevenSteps = 3,
        kFourSlowSteps = 4,
        kStandardSetCount = 5
    };

    CVzAnimationParameters(int nStepCount, int nStepTime) : m_nStepCount(nStepCount), m_nStepTime(nStepTime) {}
    virtual ~CVzAnimationParameters() = default;

    virtual int GetStepCount() const { return m_nStepCount; }
    virtual void SetStepCount(int nStepCount) { m_nStepCount = nStepCount; }
    // Milliseconds per step.
    virtual int GetStepTime() const { return m_nStepTime; }
    virtual void SetStepTime(int nStepTime) { m_nStepTime = nStepTime; }

    // One of the process-wide sets; null for an index outside them.
    static CVzAnimationParameters* GetStandardSet(int nIndex);

private:
    int m_nStepCount;
    int m_nStepTime;
};
