// The project database on a PostgreSQL server beside the SQLite file: naming it, values coming back
// bit for bit, several writers, the hold of an open project across processes, a killed writer, and
// the server going away under an open project. The server cases run against the throwaway cluster
// the pg-cluster fixture starts and skip without one.
#include "tests/store/StoreTestSupport.h"

#include "engine/ProjectFields.h"
#include "numeric/Errors.h"
#include "store/ProjectSchema.h"
#include "store/SqlDialect.h"
#include "store/SqlSupport.h"
#include "store/clsQ7IO.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <random>
#include <set>

namespace q7 {
namespace {

using test::Scalar;
using test::TempDatabase;

TEST(DatabaseName, AServerUriIsReadAndAPasswordIsNeverUsedNorShown) {
    const DatabaseTarget full =
        ParseDatabaseName(QStringLiteral("postgresql://alice@db1.example:6543/field?sslmode=require"));
    EXPECT_EQ(full.backend, Backend::PostgreSQL);
    EXPECT_TRUE(full.problem.isEmpty()) << full.problem.toStdString();
    EXPECT_EQ(full.user, QStringLiteral("alice"));
    EXPECT_EQ(full.host, QStringLiteral("db1.example"));
    EXPECT_EQ(full.port, 6543);
    EXPECT_EQ(full.database, QStringLiteral("field"));
    EXPECT_EQ(full.options, QStringList{QStringLiteral("sslmode=require")});
    EXPECT_EQ(full.Display(), QStringLiteral("database field on db1.example:6543"));

    const DatabaseTarget shortForm = ParseDatabaseName(QStringLiteral("postgres://bob@localhost/q7"));
    EXPECT_EQ(shortForm.backend, Backend::PostgreSQL);
    EXPECT_EQ(shortForm.port, -1);
    EXPECT_EQ(shortForm.Display(), QStringLiteral("database q7 on localhost"));

    // A plain path, even one with "postgres" in it, is the SQLite file.
    const DatabaseTarget file = ParseDatabaseName(QStringLiteral("/data/postgresql/q7.mdb"));
    EXPECT_EQ(file.backend, Backend::SQLite);
    EXPECT_EQ(file.file, QStringLiteral("/data/postgresql/q7.mdb"));
    EXPECT_EQ(file.Display(), QStringLiteral("/data/postgresql/q7.mdb"));

    // A password in the URI is refused, and neither the refusal nor the shown name contains it.
    for (const char* uri :
         {"postgresql://alice:s3cr3t@db1/field", "postgresql://alice@db1/field?password=s3cr3t",
          "postgresql://alice:s3cr3t@[bad/field"}) {
        const DatabaseTarget target = ParseDatabaseName(QString::fromLatin1(uri));
        EXPECT_FALSE(target.problem.isEmpty()) << uri;
        EXPECT_FALSE(target.problem.contains(QLatin1String("s3cr3t"))) << target.problem.toStdString();
        EXPECT_FALSE(ShownDatabaseName(QString::fromLatin1(uri)).contains(QLatin1String("s3cr3t"))) << uri;
        clsQ7IO io;
        io.OpenDatabase(QString::fromLatin1(uri));
        EXPECT_FALSE(io.Q7FOUND());
        EXPECT_FALSE(io.DatabasePath().contains(QLatin1String("s3cr3t")));
        EXPECT_FALSE(io.OpenProblem().contains(QLatin1String("s3cr3t")));
    }
    // Parameters that could smuggle other settings into the connection are refused.
    EXPECT_FALSE(ParseDatabaseName(QStringLiteral("postgresql://a@h/d?sslmode=require%20host%3Devil"))
                     .problem.isEmpty());
    EXPECT_FALSE(ParseDatabaseName(QStringLiteral("postgresql://a@h/")).problem.isEmpty());
}

// A server that is not there: no database, a reason that says so, and no waiting beyond the
// connection timeout.
TEST(DatabaseName, AServerThatIsDownIsNoDatabaseWithTheReason) {
    clsQ7IO io;
    io.OpenDatabase(QStringLiteral("postgresql://nobody@127.0.0.1:1/q7"));
    EXPECT_FALSE(io.Q7FOUND());
    EXPECT_TRUE(io.OpenProblem().contains(QLatin1String("cannot be reached")))
        << io.OpenProblem().toStdString();
}

void StartChild(QProcess& child, const QStringList& arguments) {
    child.start(QStringLiteral(Q7_STORE_CHILD), arguments);
    ASSERT_TRUE(child.waitForStarted(5000));
}

QString FirstLine(QProcess& child, int timeoutMs = 20000) {
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains('\n') && timer.elapsed() < timeoutMs && child.waitForReadyRead(timeoutMs))
        output += child.readAllStandardOutput();
    return QString::fromUtf8(output.left(output.indexOf('\n')));
}

std::int32_t CreateOne(clsQ7IO& io, const QString& name) {
    test::SampleObjects sample;
    Recordset row = io.NewREC(QStringLiteral("tblProject"));
    row.SetValue(QStringLiteral("PrjName"), name);
    io.CreateProject(row, sample.objects);
    return row.Value(QStringLiteral("PrjID")).toInt();
}

class StoreBackends : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { Q7_SKIP_WITHOUT_SERVER(GetParam()); }
};

// Singles drawn over the whole range (tiny, huge, many digits, negative) written to every number
// column of the data tables come back as the same bits through a fresh connection.
TEST_P(StoreBackends, DrawnSinglesComeBackBitForBit) {
    TempDatabase db(GetParam());
    clsQ7IO io;
    io.OpenDatabase(db.Path());
    ASSERT_TRUE(io.Q7FOUND()) << io.OpenProblem().toStdString();
    const std::int32_t id = CreateOne(io, QStringLiteral("Bits"));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> bits;
    auto draw = [&] {
        for (;;) {
            const float value = std::bit_cast<float>(bits(random));
            if (std::isfinite(value)) return value;
        }
    };
    std::map<std::string, float> written; // "table.column" -> value
    ProjectTables tables = io.LoadProjectTables(id);
    for (Recordset* rs : tables.All()) {
        for (const ProjectField* field : TableFields(rs->Table().toStdString())) {
            if (field->kind != FieldKind::Number) continue;
            const float value = written.size() % 5 == 0 ? 0.1f * static_cast<float>(written.size()) : draw();
            rs->SetValue(QString::fromStdString(field->column), value);
            written[rs->Table().toStdString() + "." + field->column] = value;
        }
        io.SaveREC(*rs);
    }
    ASSERT_GT(written.size(), 40u);

    clsQ7IO fresh;
    fresh.OpenDatabase(db.Path());
    ASSERT_TRUE(fresh.Q7FOUND());
    const ProjectTables back = fresh.LoadProjectTables(id);
    for (const Recordset* rs : back.All()) {
        for (const ProjectField* field : TableFields(rs->Table().toStdString())) {
            if (field->kind != FieldKind::Number) continue;
            const float expected = written.at(rs->Table().toStdString() + "." + field->column);
            const QVariant stored = rs->Value(QString::fromStdString(field->column));
            const float actual = static_cast<float>(stored.toDouble());
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
                << field->column << ": wrote " << expected << ", read " << actual;
            // Stored as the double of the single's shortest text, on both backends alike.
            EXPECT_EQ(stored.toDouble(), SingleToDouble(expected)) << field->column;
        }
    }
}

TEST_P(StoreBackends, ADatabaseOfANewerProgramIsRefused) {
    TempDatabase db(GetParam());
    test::Execute(
        db.Path(),
        QStringLiteral("UPDATE meta SET value = '%1' WHERE key = 'schema_version'").arg(kSchemaVersion + 1));
    clsQ7IO io;
    io.OpenDatabase(db.Path());
    EXPECT_FALSE(io.Q7FOUND());
    EXPECT_TRUE(io.OpenProblem().contains(QLatin1String("made by a newer program")))
        << io.OpenProblem().toStdString();
    // The database is left as it was.
    EXPECT_EQ(Scalar(db.Path(), "SELECT value FROM meta WHERE key = 'schema_version'").toInt(),
              kSchemaVersion + 1);
}

// Two processes creating 60 projects each at the same time: all 120 are there, whole.
TEST_P(StoreBackends, TwoWritersAtOnceLoseNoProject) {
    TempDatabase db(GetParam());
    constexpr int kEach = 60;
    QProcess first, second;
    StartChild(first, {QStringLiteral("create"), db.Path(), QString::number(kEach)});
    StartChild(second, {QStringLiteral("create"), db.Path(), QString::number(kEach)});
    ASSERT_TRUE(first.waitForFinished(240000));
    ASSERT_TRUE(second.waitForFinished(240000));
    std::set<int> ids;
    for (QProcess* child : {&first, &second}) {
        const QList<QByteArray> lines = child->readAllStandardOutput().trimmed().split('\n');
        ASSERT_EQ(lines.size(), kEach + 1) << lines.back().toStdString();
        EXPECT_EQ(lines.back(), QByteArray("done"));
        for (qsizetype i = 0; i < kEach; ++i)
            ids.insert(lines[i].toInt());
        EXPECT_EQ(child->exitCode(), 0);
    }
    EXPECT_EQ(ids.size(), 2u * kEach);
    EXPECT_EQ(Scalar(db.Path(), "SELECT count(*) FROM tblProject").toInt(), 2 * kEach);
    for (const char* table : test::kDataTables)
        EXPECT_EQ(
            Scalar(db.Path(), QStringLiteral("SELECT count(DISTINCT PrjID) FROM %1").arg(table)).toInt(),
            2 * kEach)
            << table;
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreBackends, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return test::BackendName(info.param);
                         });

class Server : public ::testing::Test {
protected:
    void SetUp() override { Q7_SKIP_WITHOUT_SERVER(Backend::PostgreSQL); }
};

// An empty database on the server gets the schema on first use: the same tables and columns, its
// numbers in double precision and names compared without regard to case.
TEST_F(Server, AnEmptyDatabaseGetsTheSchemaOnFirstUse) {
    TempDatabase db(Backend::PostgreSQL, false);
    EXPECT_EQ(
        Scalar(db.Path(), "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'")
            .toInt(),
        0);
    clsQ7IO io;
    io.OpenDatabase(db.Path());
    ASSERT_TRUE(io.Q7FOUND()) << io.OpenProblem().toStdString();
    EXPECT_TRUE(io.OnServer());
    EXPECT_EQ(Scalar(db.Path(), "SELECT value FROM meta WHERE key = 'schema_version'").toInt(),
              kSchemaVersion);
    for (const char* table : kProjectTables)
        EXPECT_EQ(Scalar(db.Path(),
                         "SELECT count(*) FROM information_schema.tables WHERE table_name = lower(?)",
                         {QString::fromLatin1(table)})
                      .toInt(),
                  1)
            << table;
    EXPECT_EQ(Scalar(db.Path(),
                     "SELECT data_type FROM information_schema.columns WHERE table_name = 'tbloilgravity' "
                     "AND column_name = 'api'")
                  .toString(),
              QStringLiteral("double precision"));
    EXPECT_EQ(Scalar(db.Path(), "SELECT count(*) FROM information_schema.columns WHERE data_type = 'real' "
                                "AND table_schema = 'public'")
                  .toInt(),
              0);
    // Foreign keys hold on the server: a data row needs its project.
    EXPECT_THROW(
        {
            Recordset orphan = io.NewREC(QStringLiteral("tblRock"));
            orphan.SetValue(QStringLiteral("PrjID"), 4242);
            io.SaveREC(orphan);
        },
        DatabaseError);
    // Names are found without regard to case, as on SQLite.
    CreateOne(io, QStringLiteral("North Sea"));
    EXPECT_EQ(Scalar(db.Path(), "SELECT count(*) FROM tblProject WHERE PrjName = 'NORTH sea'").toInt(), 1);
    // A second program opening it now finds the schema and leaves it alone.
    clsQ7IO second;
    second.OpenDatabase(db.Path());
    EXPECT_TRUE(second.Q7FOUND());
    EXPECT_EQ(second.GetProjects().RecordCount(), 1);
}

// A database on the server that holds other tables is not taken for ours.
TEST_F(Server, ADatabaseOfSomethingElseIsRefused) {
    TempDatabase db(Backend::PostgreSQL, false);
    test::Execute(db.Path(), "CREATE TABLE invoices (id integer)");
    clsQ7IO io;
    io.OpenDatabase(db.Path());
    EXPECT_FALSE(io.Q7FOUND());
    EXPECT_TRUE(io.OpenProblem().contains(QLatin1String("schema version"))) << io.OpenProblem().toStdString();
}

// A project open in one process opens read-only in another, which is told who holds it and since
// when; it cannot be deleted under its holder; the server releases the hold when the holder dies.
TEST_F(Server, AnOpenProjectIsHeldAcrossProcessesUntilItsHolderDies) {
    TempDatabase db(Backend::PostgreSQL);
    clsQ7IO io;
    io.OpenDatabase(db.Path());
    ASSERT_TRUE(io.Q7FOUND()) << io.OpenProblem().toStdString();
    const std::int32_t held = CreateOne(io, QStringLiteral("Held"));
    const std::int32_t free = CreateOne(io, QStringLiteral("Free"));

    QProcess child;
    StartChild(child, {QStringLiteral("hold"), db.Path(), QString::number(held)});
    ASSERT_EQ(FirstLine(child), QStringLiteral("held"));

    ProjectHolder holder;
    EXPECT_FALSE(io.HoldProject(held, &holder));
    EXPECT_TRUE(holder.who.contains(QLatin1String("store_test_child"))) << holder.who.toStdString();
    EXPECT_FALSE(holder.since.isEmpty());
    EXPECT_EQ(io.ProjectHeldBy(held).who, holder.who);
    // Reading it is allowed; deleting it is not, and says why.
    EXPECT_EQ(io.LoadProjectTables(held).Oil.RecordCount(), 1);
    try {
        io.DelProject(held);
        ADD_FAILURE() << "a held project was deleted";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("it is open in"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Scalar(db.Path(), "SELECT count(*) FROM tblRock WHERE PrjID = ?", {held}).toInt(), 1);
    // Another project is free to open, and to delete.
    EXPECT_TRUE(io.HoldProject(free));
    io.ReleaseProject(free);
    EXPECT_NO_THROW(io.DelProject(free));

    // A second opener in another process is refused too.
    QProcess second;
    StartChild(second, {QStringLiteral("hold"), db.Path(), QString::number(held)});
    EXPECT_EQ(FirstLine(second), QStringLiteral("refused"));
    second.kill();
    second.waitForFinished(5000);

    // Killed: the server drops its session and so its hold, with no stale lock left.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    bool taken = false;
    for (int i = 0; i < 50 && !taken; ++i) {
        taken = io.HoldProject(held);
        if (!taken) QThread::msleep(100);
    }
    EXPECT_TRUE(taken);
    io.ReleaseProject(held);
}

// Listing waits only a few seconds on another user's lock, then says so.
TEST_F(Server, ListingDoesNotWaitLongOnAnotherUsersLock) {
    TempDatabase db(Backend::PostgreSQL);
    clsQ7IO io;
    io.OpenDatabase(db.Path());
    ASSERT_TRUE(io.Q7FOUND());
    QProcess child;
    StartChild(child, {QStringLiteral("locktable"), db.Path(), QStringLiteral("30")});
    ASSERT_EQ(FirstLine(child), QStringLiteral("locked"));
    try {
        io.GetProjects();
        ADD_FAILURE() << "listing went through a table locked against everybody";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("another user"), std::string::npos) << e.what();
    }
    child.kill();
    child.waitForFinished(5000);
    // The lock gone, the same listing works on the same connection.
    EXPECT_EQ(io.GetProjects().RecordCount(), 0);
}

// A writer killed at random moments loses no edit the server had acknowledged.
TEST_F(Server, AKilledWriterLosesNoAcknowledgedEdit) {
    TempDatabase db(Backend::PostgreSQL);
    std::int32_t id = 0;
    {
        clsQ7IO io;
        io.OpenDatabase(db.Path());
        ASSERT_TRUE(io.Q7FOUND());
        id = CreateOne(io, QStringLiteral("Killed"));
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(5, 250);
    for (int round = 0; round < 5; ++round) {
        QProcess child;
        StartChild(child, {QStringLiteral("edit"), db.Path(), QString::number(id)});
        ASSERT_FALSE(FirstLine(child).isEmpty());
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        QByteArray output = child.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        int acknowledged = 0;
        for (qsizetype i = lines.size() - 2; i >= 0 && acknowledged == 0; --i)
            acknowledged = lines[i].toInt();
        const int stored = Scalar(db.Path(), "SELECT API FROM tblOilGravity WHERE PrjID = ?", {id}).toInt();
        EXPECT_GE(stored, acknowledged) << "round " << round;
        EXPECT_LE(stored, acknowledged + 1) << "round " << round;
    }
}

// The server stopped under an open project: the edit fails with the reason, nothing is half
// written, and once the server is back the next edit goes through on a new connection that holds
// the project again.
TEST_F(Server, AServerStoppedAndRestartedUnderAnOpenProject) {
    const QString script = QStringLiteral(Q7_SOURCE_DIR "/tests/store/pg-cluster");
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    auto cluster = [&](const char* command) {
        return QProcess::execute(script, {QString::fromLatin1(command), state});
    };
    ASSERT_EQ(cluster("start"), 0);
    struct Stop {
        std::function<void()> run;
        ~Stop() { run(); }
    } stop{[&] { cluster("stop"); }};
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString maintenance = QString::fromUtf8(file.readLine()).trimmed();
    ASSERT_FALSE(maintenance.isEmpty());
    test::Execute(maintenance, "CREATE DATABASE restart");
    const QString uri =
        maintenance.left(maintenance.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("restart");

    clsQ7IO io;
    io.OpenDatabase(uri);
    ASSERT_TRUE(io.Q7FOUND()) << io.OpenProblem().toStdString();
    const std::int32_t id = CreateOne(io, QStringLiteral("Restarted"));
    ASSERT_TRUE(io.HoldProject(id));
    ProjectTables tables = io.LoadProjectTables(id);

    ASSERT_EQ(cluster("halt"), 0);
    tables.Oil.SetValue(QStringLiteral("API"), 31.5f);
    tables.Oil.SetValue(QStringLiteral("SepP"), 99.5f);
    try {
        io.SaveREC(tables.Oil);
        ADD_FAILURE() << "an edit was acknowledged with the server stopped";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    // With the server still down, the next edit fails too, without hanging.
    EXPECT_THROW(io.SaveREC(tables.Oil), DatabaseError);

    ASSERT_EQ(cluster("resume"), 0);
    EXPECT_NE(Scalar(uri, "SELECT API FROM tblOilGravity WHERE PrjID = ?", {id}).toDouble(), 31.5);
    io.SaveREC(tables.Oil);
    EXPECT_EQ(Scalar(uri, "SELECT API FROM tblOilGravity WHERE PrjID = ?", {id}).toDouble(), 31.5);
    EXPECT_EQ(Scalar(uri, "SELECT SepP FROM tblOilGravity WHERE PrjID = ?", {id}).toDouble(), 99.5);
    // The new connection holds the project again.
    clsQ7IO other;
    other.OpenDatabase(uri);
    ASSERT_TRUE(other.Q7FOUND());
    EXPECT_FALSE(other.HoldProject(id));
}

} // namespace
} // namespace q7
