// A ?: of class values in the awaited call's arguments: both branches are destroyed, though
// one was made (a double free).
#include "Probe.h"

Later<std::string> echo(Probe probe)
{
    return {probe.text};
}
std::string got;

Task run(bool first)
{
    got = co_await echo(first ? Probe("the first branch, long enough to allocate")
                              : Probe("the second branch, long enough to allocate"));
}

int main()
{
    run(true);
    resumeAll();
    return made == ended && got.starts_with("the first") ? 0 : 1;
}
