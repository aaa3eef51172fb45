/*
 * Checks how the locator makes, keeps, lists and drops the objects registered with it. Small types
 * write to a shared journal as they are made and destroyed, so the tests can compare the order of
 * events. Some of them look up others through the global serviceLocator() in their constructors,
 * which works because the fixture's scope makes its own locator the global one for the length of a
 * test.
 */
#include "platform/ServiceLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brantel::ServiceLocator;
using brantel::ServiceLocatorError;

namespace {

// Records the order in which objects are made and destroyed.
std::vector<std::string> &journal()
{
    // Outlives a single test, and a fixture's locator can add "drop" entries as it is torn down;
    // hence the clear in SetUp.
    static std::vector<std::string> entries;
    return entries;
}

struct Leaf
{
    Leaf() { journal().push_back("make Leaf"); }
    ~Leaf() { journal().push_back("drop Leaf"); }
};

// Looks up Leaf in its constructor, as view models look up their stores.
struct Middle
{
    Middle()
        : leaf(brantel::serviceLocator().get<Leaf>())
    {
        journal().push_back("make Middle");
    }
    ~Middle() { journal().push_back("drop Middle"); }
    Leaf &leaf;
};

struct Eager
{
    int value = 7;
};

struct Unregistered
{
};

struct Failing
{
    Failing() { throw std::runtime_error("cannot make"); }
};

struct CycleB;
struct CycleA
{
    CycleA();
};
struct CycleB
{
    CycleB() { brantel::serviceLocator().get<CycleA>(); }
};
// Defined after CycleB so that the lookup names a complete type. Looking up CycleA now leads to
// CycleB and back to CycleA while it is still being made.
CycleA::CycleA()
{
    brantel::serviceLocator().get<CycleB>();
}

class ServiceLocatorTest : public testing::Test
{
protected:
    void SetUp() override { journal().clear(); }

    ServiceLocator locator;
    // Declared after locator and so destroyed before it: the global lookup returns to the previous
    // locator while this one still exists.
    brantel::ServiceLocatorScope scope {locator};
};

} // namespace

TEST_F(ServiceLocatorTest, LazyObjectIsMadeOnFirstLookupAndKept)
{
    locator.registerLazySingleton<Leaf>();
    EXPECT_FALSE(locator.isMade<Leaf>());
    EXPECT_TRUE(journal().empty());

    Leaf &first = locator.get<Leaf>();
    Leaf &second = locator.get<Leaf>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(journal(), std::vector<std::string> {"make Leaf"});
}

TEST_F(ServiceLocatorTest, EagerObjectIsTheOneHandedOver)
{
    auto object = std::make_unique<Eager>();
    Eager *raw = object.get();
    locator.registerSingleton(std::move(object));
    EXPECT_TRUE(locator.isMade<Eager>());
    EXPECT_EQ(&locator.get<Eager>(), raw);
}

TEST_F(ServiceLocatorTest, LookupInsideFactoryMakesDependenciesDepthFirst)
{
    locator.registerLazySingleton<Leaf>();
    locator.registerLazySingleton<Middle>();

    Middle &middle = locator.get<Middle>();
    EXPECT_EQ(&middle.leaf, &locator.get<Leaf>());
    EXPECT_EQ(journal(), (std::vector<std::string> {"make Leaf", "make Middle"}));
    // Leaf is listed first although Middle was the one asked for, because it is finished inside
    // Middle's constructor.
    EXPECT_EQ(locator.madeTypeNames(),
              (std::vector<std::string> {"(anonymous namespace)::Leaf",
                                         "(anonymous namespace)::Middle"}));
}

TEST_F(ServiceLocatorTest, RegistrationsKeepOrderAndKind)
{
    locator.registerSingleton(std::make_unique<Eager>());
    // Middle may be registered before the Leaf it needs, since nothing is looked up until it is
    // made.
    locator.registerLazySingleton<Middle>();
    locator.registerLazySingleton<Leaf>();

    using Kind = ServiceLocator::Kind;
    const std::vector<ServiceLocator::Registration> expected {
        {"(anonymous namespace)::Eager", Kind::Eager},
        {"(anonymous namespace)::Middle", Kind::Lazy},
        {"(anonymous namespace)::Leaf", Kind::Lazy},
    };
    EXPECT_EQ(locator.registrations(), expected);
}

TEST_F(ServiceLocatorTest, ErrorsNameTheType)
{
    try {
        locator.get<Unregistered>();
        FAIL() << "lookup of an unregistered type succeeded";
    } catch (const ServiceLocatorError &error) {
        EXPECT_NE(std::string(error.what()).find("Unregistered"), std::string::npos)
            << error.what();
    }

    locator.registerLazySingleton<Leaf>();
    // A type can be registered only once, whether the second registration is lazy or eager.
    EXPECT_THROW(locator.registerLazySingleton<Leaf>(), ServiceLocatorError);
    EXPECT_THROW(locator.registerSingleton(std::make_unique<Leaf>()), ServiceLocatorError);
}

TEST_F(ServiceLocatorTest, FailingFactoryReachesCallerAndCanBeRetried)
{
    locator.registerLazySingleton<Failing>();
    EXPECT_THROW(locator.get<Failing>(), std::runtime_error);
    // A throwing constructor leaves no made object behind, and the next lookup runs it again
    // instead of reporting a cycle.
    EXPECT_FALSE(locator.isMade<Failing>());
    EXPECT_THROW(locator.get<Failing>(), std::runtime_error);
}

TEST_F(ServiceLocatorTest, CyclicLookupFailsInsteadOfRecursingForever)
{
    locator.registerLazySingleton<CycleA>();
    locator.registerLazySingleton<CycleB>();
    EXPECT_THROW(locator.get<CycleA>(), ServiceLocatorError);
}

TEST_F(ServiceLocatorTest, ClearDropsNewestFirst)
{
    locator.registerLazySingleton<Leaf>();
    locator.registerLazySingleton<Middle>();
    locator.get<Middle>();
    // Discards the "make" entries so that only the destruction order is compared.
    journal().clear();

    locator.clear();
    // Middle holds a reference to Leaf, so it has to go first; the reverse order would leave that
    // reference dangling.
    EXPECT_EQ(journal(), (std::vector<std::string> {"drop Middle", "drop Leaf"}));
}

TEST(ServiceLocatorScope, RestoresThePreviousLocator)
{
    ServiceLocator &outer = brantel::serviceLocator();
    {
        ServiceLocator inner;
        brantel::ServiceLocatorScope scope(inner);
        EXPECT_EQ(&brantel::serviceLocator(), &inner);
    }
    EXPECT_EQ(&brantel::serviceLocator(), &outer);
}
