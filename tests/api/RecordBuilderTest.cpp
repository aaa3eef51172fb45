/*
 * Exercises record builders against the immutable records they make. A record opens into a builder
 * with toBuilder(), and build() hands back that same record until something in the builder is
 * touched; from then on it makes a new one. Nested builders feed their parent's next build,
 * required fields are checked inside build(), and a nested failure is reported ahead of the
 * parent's own. The last test also sends a record with a masked field through a registry and back.
 */
#include "tests/api/TestJson.h"

#include "api/records/auth/ChangePasswordInput.h"
#include "api/records/auth/RegisterDto.h"
#include "api/records/company/IdentityUserUpdateRolesDto.h"
#include "api/records/framework/City.h"
#include "api/records/framework/Country.h"
#include "api/records/framework/District.h"
#include "api/records/framework/Geo.h"
#include "api/records/sample/SampleCredentials.h"
#include "api/records/sample/SampleEnvelope.h"
#include "api/serialization/ArgumentError.h"
#include "api/serialization/MissingFieldError.h"
#include "api/serialization/NestedBuildError.h"
#include "api/serialization/RegistryBuilder.h"
#include "api/serialization/Serializers.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace brantel::api {
// Adds the sample records' serializers to a registry still being built, so it has to run before
// that builder's build().
void addSampleSerializers(RegistryBuilder &builder);
} // namespace brantel::api

namespace {

// Holds a nested record and a list so that tests can tell sharing from copying; code, countryId
// and geo stay absent.
City sampleCity()
{
    return readRecord<City>(
        R"({"id":6,"name":"Ankara","country":{"id":90},"districts":[{"id":1}]})");
}

} // namespace

TEST(RecordBuilder, UntouchedBuilderReturnsTheVeryRecord)
{
    const City city = sampleCity();
    CityBuilder builder = city.toBuilder();
    EXPECT_TRUE(builder.build().isSameAs(city));
    // The first build() must leave the builder tied to its record, or this second call would make
    // a copy.
    EXPECT_TRUE(builder.build().isSameAs(city)) << "building twice returns the same record";
}

TEST(RecordBuilder, AnyFieldAccessMakesANewEqualRecord)
{
    const City city = sampleCity();
    CityBuilder builder = city.toBuilder();
    // Only a getter runs here, no setter. That is already enough to untie the builder from its
    // source record, so the next build() gives a record that is equal but not the same.
    EXPECT_EQ(builder.name(), "Ankara");
    const City rebuilt = builder.build();
    EXPECT_FALSE(rebuilt.isSameAs(city));
    EXPECT_EQ(rebuilt, city);
    EXPECT_TRUE(rebuilt.country()->isSameAs(*city.country()))
        << "an untouched nested builder gives its record back";
    EXPECT_TRUE(rebuilt.districts()->isSameAs(*city.districts()));
}

TEST(RecordBuilder, ChangesAfterABuildLeaveTheFirstRecordAlone)
{
    CityBuilder builder;
    builder.setName("Ankara");
    const City first = builder.build();
    EXPECT_TRUE(builder.build().isSameAs(first));
    // The builder still stands for the first record here, so the setter has to work on its own
    // copy; writing in place would turn first.name() into "Izmir".
    builder.setName("Izmir");
    const City second = builder.build();
    EXPECT_EQ(first.name(), "Ankara");
    EXPECT_EQ(second.name(), "Izmir");
}

TEST(RecordBuilder, GettersOfNestedFieldsCreateEmptyValues)
{
    // Starts from a record with every field absent, so whatever the new record holds was created
    // by the two getter calls below.
    CityBuilder builder = CityBuilder().build().toBuilder();
    builder.country();
    builder.districts();
    const City city = builder.build();
    ASSERT_TRUE(city.country());
    EXPECT_EQ(*city.country(), CountryBuilder().build());
    ASSERT_TRUE(city.districts());
    EXPECT_TRUE(city.districts()->empty());
    EXPECT_FALSE(city.geo()) << "a slot never read stays absent";
}

TEST(RecordBuilder, WritesThroughANestedBuilderReachTheParent)
{
    CityBuilder builder = sampleCity().toBuilder();
    builder.country().setName("Turkey");
    // Adds to the list taken over from the record, so one district becomes two.
    builder.districts().add(DistrictBuilder().setId(2).build());
    const City city = builder.build();
    EXPECT_EQ(city.country()->name(), "Turkey");
    EXPECT_EQ(city.country()->id(), 90);
    EXPECT_EQ(city.districts()->size(), 2u);
}

TEST(RecordBuilder, NestedBuilderTakenBeforeABuildIsDetachedAfterIt)
{
    CityBuilder builder;
    // The reference is taken before build() and written through again after it, so the nested
    // builder must outlive the build.
    GeoBuilder &geo = builder.geo();
    geo.setLat(1.0);
    const City first = builder.build();
    // The parent no longer listens to this builder: lat stays 1.0 and build() still returns the
    // first record.
    geo.setLat(2.0);
    EXPECT_TRUE(builder.build().isSameAs(first));
    EXPECT_EQ(builder.build().geo()->lat(), 1.0);
}

TEST(RecordBuilder, ReplaceDiscardsWhatWasSet)
{
    const City city = sampleCity();
    CityBuilder builder;
    // country() moves the chain to the nested builder, so the id 1 goes to the country and not to
    // the city.
    builder.setName("Izmir").country().setId(1);
    builder.replace(city);
    EXPECT_TRUE(builder.build().isSameAs(city));

    try {
        // An empty optional stands for an absent record; replace refuses it before it touches what
        // the builder holds.
        builder.replace(std::optional<City>());
        ADD_FAILURE() << "replace accepted an absent record";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), "other");
    }
    EXPECT_TRUE(builder.build().isSameAs(city)) << "a refused replace changes nothing";
}

TEST(RecordBuilder, RequiredFieldsNameTheFirstMissingOne)
{
    RegisterDtoBuilder builder;
    // Turns each attempt into text, so one builder can be tried again after every fix; a failed
    // build() leaves its fields in place.
    const auto buildText = [&builder]() -> std::string {
        try {
            builder.build();
            return "built";
        } catch (const MissingFieldError &error) {
            return error.what();
        }
    };
    EXPECT_EQ(
        buildText(),
        R"(Tried to construct class "RegisterDto" with null for non-nullable field "userName".)");
    // Sets three required fields at once, which leaves appName as the first one missing.
    builder.setUserName("ayse").setEmailAddress("a@b.c").setPassword("pw");
    EXPECT_EQ(
        buildText(),
        R"(Tried to construct class "RegisterDto" with null for non-nullable field "appName".)");
    builder.setAppName("one");
    EXPECT_EQ(buildText(), "built");
    EXPECT_EQ(builder.build().userName(), "ayse");

    EXPECT_THROW(ChangePasswordInputBuilder().build(), MissingFieldError);
}

TEST(RecordBuilder, RequiredListBuildsEmptyWhenNeverSet)
{
    // A required list needs no setter: it builds as empty, where a required text left unset
    // throws.
    const IdentityUserUpdateRolesDto roles = IdentityUserUpdateRolesDtoBuilder().build();
    EXPECT_TRUE(roles.roleNames().empty());
    IdentityUserUpdateRolesDtoBuilder builder = roles.toBuilder();
    builder.roleNames().add("admin");
    EXPECT_EQ(builder.build().roleNames().at(0), "admin");
}

TEST(RecordBuilder, FailingNestedBuilderIsReportedBeforeTheMissingField)
{
    SampleEnvelopeBuilder builder;
    // Leaves two things wrong, the nested secret and the envelope's own note, to show which one
    // build() reports.
    builder.credentials().setUser("ayse");
    try {
        builder.build();
        ADD_FAILURE() << "built with a failing nested builder";
    } catch (const NestedBuildError &error) {
        EXPECT_STREQ(
            error.what(),
            R"(Tried to build class "SampleEnvelope" but nested builder for field "credentials" threw: Tried to construct class "SampleCredentials" with null for non-nullable field "secret".)");
    }

    // Now only the note is missing, so the error is the envelope's own and no longer a
    // NestedBuildError.
    builder.credentials().setSecret("pw");
    EXPECT_THROW(builder.build(), MissingFieldError) << "with the nested builder mended";
    builder.setNote("n");
    EXPECT_EQ(builder.build().credentials()->secret(), "pw");
}

TEST(RecordBuilder, SecretFieldPrintsMaskButTravelsUnchanged)
{
    SampleCredentialsBuilder builder;
    // The secret contains an equals sign, a comma and a line break, which the printed form itself
    // uses as punctuation.
    builder.setUser("ayse").setSecret("s3cr=t,\npw");
    const SampleCredentials credentials = builder.build();
    EXPECT_EQ(credentials.toString(), "SampleCredentials {\n  user=ayse,\n  secret=***,\n}");

    SampleEnvelopeBuilder envelope;
    envelope.setNote("n").credentials().replace(credentials);
    EXPECT_EQ(envelope.build().toString().find("s3cr"), std::string::npos) << "nested too";

    // Starts from the generated registry and adds the sample records, since the credentials are
    // written and read through it below.
    RegistryBuilder registryBuilder(generatedSerializers());
    addSampleSerializers(registryBuilder);
    const Registry registry = registryBuilder.build();
    const boost::json::value wire = registry.writeValue(credentials, SampleCredentials::fullType());
    EXPECT_EQ(wire.at("secret").as_string(), "s3cr=t,\npw");
    const auto back = registry.readValue<SampleCredentials>(wire, SampleCredentials::fullType());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->secret(), "s3cr=t,\npw");
    EXPECT_EQ(*back, credentials) << "equality still compares the secret";
}
