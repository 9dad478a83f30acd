#pragma once
// The flag through which a manager waits for a view's step routine: the
// routine sets it when it starts and clears it when the step has finished.
// A routine that stops on an exception leaves it set, so the manager keeps
// waiting while the error dialog takes over.

class CoroutineChecker {
public:
    bool isDoing = true;

    void Start() { isDoing = true; }
    void End() { isDoing = false; }
};
