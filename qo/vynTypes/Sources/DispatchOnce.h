#pragma once
// Gates that decide whether a block runs, synchronously, on the calling thread. Not thread-safe.

namespace qo {

// Runs only the first block; the flag is set after the block returns, so a nested call runs too.
class DispatchOnce {
public:
    template <class Block>
    void perform(Block&& block)
    {
        if (isInitialized_)
            return;
        block();
        isInitialized_ = true;
    }

private:
    bool isInitialized_ = false;
};

// Skips the first call and runs every later block.
class DispatchSkipOnce {
public:
    template <class Block>
    void perform(Block&& block)
    {
        if (isInitialized_)
            block();
        else
            isInitialized_ = true;
    }

private:
    bool isInitialized_ = false;
};

// Runs every block until fulfill() is called.
class DispatchUntil {
public:
    template <class Block>
    void perform(Block&& block)
    {
        if (!mIsFulfilled_)
            block();
    }
    void fulfill() { mIsFulfilled_ = true; }

private:
    bool mIsFulfilled_ = false;
};

} // namespace qo
