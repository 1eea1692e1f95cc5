// The lists of what can feed a field slot, filled from the contact manager's field
// collection: pseudo-fields by service type, the type filter, vacant positions,
// preselection and failing queries.
#include "contactmgr/act_objects.h"
#include "services/desktop/field_combo.h"
#include "services/field_list.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>
#include <QComboBox>

namespace {

// Checks which entries a field list offers and which one a combo box ends up selecting. Each test
// gets a fresh fake contact manager with the standard fields; the tests change its state, build
// lists from its field collection and compare them with expected ones put together from the same
// state. Failures inside the code under test surface as recorded prompts, so most tests also check
// how many prompts there are. The combo's index changes are logged from before the first fill,
// which makes unwanted signals visible.
class FieldList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.addStandardFields();
        QObject::connect(&combo, &QComboBox::currentIndexChanged,
                         [this](int index) { reactions.append(index); });
    }
    ActFields& fields() { return database->Contact().Fields(); }

    // The contact manager's fields with the given ids, as list entries.
    QList<FieldListEntry> contactFields(std::initializer_list<qint32> ids)
    {
        // Labels are read from the fake's state, so expected lists hold whatever label it has for
        // an id, and the given order of ids is kept.
        QList<FieldListEntry> entries;
        for (qint32 id : ids)
            entries.append({fake.state().fields.at(id).label, id});
        return entries;
    }
    QList<FieldListEntry> comboEntries() const
    {
        QList<FieldListEntry> entries;
        // Item data that is missing or not a number would read as 0 here, the same code as the
        // "_None" entry.
        for (int i = 0; i < combo.count(); ++i)
            entries.append({combo.itemText(i), combo.itemData(i).toInt()});
        return entries;
    }

    FakeContactManager fake;
    // Must stay below the fake, which creates it. It exists before SetUp adds the fields, and some
    // tests add more later, so the tests count on it showing the fake's current state.
    std::unique_ptr<ActDatabase> database = fake.createDatabase();
    ScriptedPrompter prompts;
    QComboBox combo;
    QList<int> reactions; // indexes the list's own reaction ran for
};

const FieldListEntry None{QStringLiteral("_None"), 0};
const QList<FieldListEntry> AddressPseudoFields{
    {QStringLiteral("->Street number"), 777},
    {QStringLiteral("->Address w/o Street number"), 778},
    {QStringLiteral("->City, State"), 779}};
const FieldListEntry PhonePseudoField{QStringLiteral("->Phone Numbers"), 888};

TEST_F(FieldList, EntriesFollowTheServiceTypeAndTheFilter)
{
    // Standard fields: 25..33 text, 35/37/38 phone, 40 date (type 7), 41 number, 65..70, 78, 79.
    const auto nonPhone =
        contactFields({25, 26, 27, 28, 29, 30, 31, 32, 33, 41, 65, 66, 67, 68, 69, 70, 78, 79});
    const auto withPhone = contactFields(
        {25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 37, 38, 41, 65, 66, 67, 68, 69, 70, 78, 79});

    // List equality covers the order too: "_None", then the pseudo-fields, then the contact
    // manager's fields by rising id. The date field 40 is in neither expected list because the
    // filter leaves its type out.
    EXPECT_EQ(fieldListEntries(fields(), EditorFieldFilter, 0, 0),
              QList<FieldListEntry>{None} + AddressPseudoFields + withPhone);
    // A phone-based service offers "->Phone Numbers" instead of the phone fields.
    EXPECT_EQ(fieldListEntries(fields(), EditorFieldFilter, 0, 1),
              QList<FieldListEntry>({None, PhonePseudoField}) + nonPhone);
    // Service type 2 offers no pseudo-fields at all, but keeps the phone fields.
    EXPECT_EQ(fieldListEntries(fields(), EditorFieldFilter, 0, 2),
              QList<FieldListEntry>{None} + withPhone);
    // The main window's phone list.
    EXPECT_EQ(fieldListEntries(fields(), PhoneFieldFilter, 0, 0),
              QList<FieldListEntry>{None} + AddressPseudoFields + contactFields({35, 37, 38}));
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(FieldList, VacantPositionsAreNeitherAskedNorCounted)
{
    fieldListEntries(fields(), EditorFieldFilter, 0, 2);
    QStringList typeQueries = fake.state().calls.filter(QStringLiteral("Type "));
    // A type may be asked for more than once, which is allowed. What counts is that no vacant id,
    // such as 34 or 36, is asked for, and that 40 is asked for although its type is then refused.
    typeQueries.removeDuplicates();
    QStringList expected;
    for (const auto& [id, field] : fake.state().fields)
        expected.append(QStringLiteral("Type %1").arg(id));
    EXPECT_EQ(typeQueries, expected);
}

TEST_F(FieldList, IncludeFieldMatchesWholeTypeCodes)
{
    // Type 41 begins with the accepted code 4, so a comparison of part of the code would let field
    // 51 in. The ids 50 and 51 are passed as text and play no part in the match.
    fake.state().fields[50] = {QStringLiteral("Code 4"), 4};
    fake.state().fields[51] = {QStringLiteral("Code 41"), 41};
    EXPECT_TRUE(Include_Field(fields(), QStringLiteral("50"), EditorFieldFilter, 0));
    EXPECT_FALSE(Include_Field(fields(), QStringLiteral("51"), EditorFieldFilter, 0));
    EXPECT_FALSE(Include_Field(fields(), QStringLiteral("40"), EditorFieldFilter, 0));
    EXPECT_TRUE(Include_Field(fields(), QStringLiteral("35"), PhoneFieldFilter, 0));
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(FieldList, PopulateSelectsTheEntryOfTheCode)
{
    struct Case {
        const char* code;
        const char* selected; // nullptr: nothing selected
    };
    // The code "0" selects "_None", while an empty code selects nothing, so the two must not be
    // treated alike.
    const Case cases[] = {{"33", "Country"},
                          {"0", "_None"},
                          {"779", "->City, State"},
                          {"12345", nullptr},
                          {"", nullptr}};
    for (const Case& c : cases) {
        // The combo keeps the entries and selection of the case before, so each case also covers
        // refilling a list in use.
        reactions.clear();
        Populate_cboFields(fields(), combo, EditorFieldFilter, 0, QString::fromLatin1(c.code), 0);
        EXPECT_EQ(comboEntries(), fieldListEntries(fields(), EditorFieldFilter, 0, 0)) << c.code;
        if (c.selected) {
            EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.selected)) << c.code;
            // Filling runs no reaction; the selection runs it once.
            EXPECT_EQ(reactions, QList<int>{combo.currentIndex()}) << c.code;
        } else {
            // The case before these had "->City, State" selected, so the refill has to drop that
            // selection without a signal.
            EXPECT_EQ(combo.currentIndex(), -1) << c.code;
            EXPECT_TRUE(reactions.isEmpty()) << c.code;
        }
    }
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(FieldList, NonNumericCodeIsReportedAndTheEntriesStay)
{
    // The entries are complete although the code cannot be converted, so a bad code costs the user
    // the preselection and not the list.
    Populate_cboFields(fields(), combo, EditorFieldFilter, 0, QStringLiteral("abc"), 1);
    EXPECT_EQ(comboEntries(), fieldListEntries(fields(), EditorFieldFilter, 0, 1));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(reactions.isEmpty());
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.startsWith(QStringLiteral("Error 13: 'Type mismatch'")))
        << prompts.prompts[0].text.toStdString();
    // The expected text stops before the line number, so that edits which shift it don't break the
    // test.
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in modPopulateACTLists: Sub Populate_cboFields - Line # ")));
}

TEST_F(FieldList, FailingTypeQueryIsReportedAndTheFieldSkipped)
{
    fake.state().failing.insert(QStringLiteral("Type 35"));
    Populate_cboFields(fields(), combo, EditorFieldFilter, 0, QStringLiteral("37"), 0);

    // The expected list is not built with fieldListEntries as in the other tests, since that walk
    // would ask for the failing type as well.
    const QList<FieldListEntry> entries = comboEntries();
    EXPECT_FALSE(entries.contains(contactFields({35})[0]));
    EXPECT_TRUE(entries.contains(contactFields({79})[0])) << "the walk goes on after the failure";
    EXPECT_EQ(combo.currentText(), QStringLiteral("Home Phone"));
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in modPopulateACTLists: Function Include_Field - Line # ")));
}

// A collection whose Count claims more fields than it holds.
class OvercountedFields final : public ActFields {
public:
    explicit OvercountedFields(ActFields& inner) : m_inner(inner) {}
    // The three surplus positions hold nothing in the inner collection. A walk that ended only
    // after meeting Count fields would run on forever, so it needs a second limit.
    qint32 Count() override { return m_inner.Count() + 3; }
    qint32 ID(qint32 position) override { return m_inner.ID(position); }
    QString Label(qint32 position) override { return m_inner.Label(position); }
    qint32 Type(qint32 positionOrId) override { return m_inner.Type(positionOrId); }

private:
    ActFields& m_inner;
};

TEST_F(FieldList, WalkEndsWhenCountOverstatesTheOccupiedPositions)
{
    OvercountedFields overcounted(fields());
    EXPECT_EQ(fieldListEntries(overcounted, EditorFieldFilter, 0, 2),
              fieldListEntries(fields(), EditorFieldFilter, 0, 2));
    // A preselection still works with the overstated count, and reaching the end early is not
    // reported as an error.
    Populate_cboFields(overcounted, combo, PhoneFieldFilter, 0, QStringLiteral("38"), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Mobile Phone"));
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

} // namespace
