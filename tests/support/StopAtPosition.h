#pragma once
// A progress that stops its process (SIGSTOP) the first time a pass reaches a position, so that
// the parent can act while the pass stands there: kill it, or change its files and let it go on.
#include "platform/Progress.h"

#include <csignal>

class TStopAtPosition : public platform::TProgress {
public:
    explicit TStopAtPosition(int position) : position_(position) {}
    void SetMinimum(int) override {}
    void SetMaximum(int) override {}
    void SetPosition(int value) override
    {
        if (!stopped_ && value >= position_) {
            stopped_ = true;
            ::raise(SIGSTOP);
        }
    }
    int Minimum() const override { return 0; }
    void Repaint() override {}

private:
    int position_;
    bool stopped_ = false;
};
