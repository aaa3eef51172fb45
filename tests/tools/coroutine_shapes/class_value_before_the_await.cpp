// A class temporary in an operand of || before a co_await of the same expression: GCC 12 stops
// with an internal compiler error.
#include "Probe.h"

Later<bool> yes()
{
    return {true};
}
bool ok = false;

Task run(bool left)
{
    ok = (left || Probe("made only when the left is false").ok()) && co_await yes();
}

int main()
{
    run(true);
    resumeAll();
    return ok && made == 0 ? 0 : 1;
}
