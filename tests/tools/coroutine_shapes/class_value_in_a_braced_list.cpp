// The same inside a braced initializer that also awaits: the temporary of an operand that was
// never evaluated is freed.
#include "Probe.h"

Later<std::string> echo(const char *text)
{
    return {text};
}
struct Pair
{
    std::string text;
    bool flag;
};
Pair got;

Task run(bool left)
{
    got = Pair {co_await echo("x"), left || Probe("never made").ok()};
}

int main()
{
    run(true);
    resumeAll();
    return made == 0 && ended == 0 ? 0 : 1;
}
