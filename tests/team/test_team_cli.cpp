// rangedesk-cli's team commands against a real server: init, connect (settings without a
// password), status, history --team with --json and --search, disconnect, and the failures'
// exit statuses.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "download_writer.h"
#include "fake_push_source.h"
#include "local_desk.h"
#include "local_push_source.h"
#include "record_edits.h"
#include "team_push.h"
#include "team_test_util.h"

using namespace rangedesk::team;
namespace store = rangedesk::store;

namespace {

QByteArray HashOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

struct Run {
    int Status = -1;
    QByteArray Out;
    QString Err;
};

} // namespace

class TestTeamCli : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PgTestServer> server_;
    QTemporaryDir config_;

    Run Cli(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config_.path());
        p.setProcessEnvironment(env);
        p.start(RANGEDESK_CLI, arguments);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        if (PgTestServer::BinDir().isEmpty()) {
            QSKIP("the PostgreSQL server binaries are not installed (apt install postgresql)");
        }
        server_ = std::make_unique<PgTestServer>();
        REQUIRE_SERVER(*server_);
        QVERIFY(server_->MakeTeamDatabase(1));
    }

    void initOnceThenNothingToUpgrade() {
        Run run = Cli({"team", "init", server_->SocketUrl("postgres")});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QVERIFY2(run.Err.contains("schema version 1 created") &&
                     run.Err.contains("IN ROLE rangedesk_desk"),
                 qPrintable(run.Err));
        run = Cli({"team", "init", server_->SocketUrl("postgres")});
        QCOMPARE(run.Status, 0);
        QVERIFY2(run.Err.contains("nothing to upgrade"), qPrintable(run.Err));
        QVERIFY(server_->Psql("GRANT rangedesk_desk TO desk1", "team"));
    }

    void connectKeepsNoPassword() {
        const QString url = server_->TcpUrl(
            "desk1", "localhost", "sslmode=verify-full&sslrootcert=" + server_->CertificateFile());
        // A password in the address is refused, so it never reaches the settings.
        Run run = Cli({"team", "connect", "postgresql://desk1:secret-1@localhost/team"});
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.contains("may not hold a password"), qPrintable(run.Err));
        qputenv("PGPASSWORD", "secret-1"); // one of libpq's own sources
        run = Cli({"team", "connect", url, "--desk", "north desk"});
        qunsetenv("PGPASSWORD");
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QVERIFY2(run.Err.contains("answers: schema version 1"), qPrintable(run.Err));
        QFile settings(config_.filePath("RangeDesk/RangeDesk.conf"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        QVERIFY(text.contains("desk=north desk"));
        QVERIFY(!text.contains("secret"));
        // Without a password source the command says so, names the server, keeps the setting.
        run = Cli({"team", "status"});
        QCOMPARE(run.Status, 6);
        QVERIFY2(run.Out.contains("Reachable:\tno (team server desk1@localhost:") &&
                     run.Out.contains("wrong or missing password"),
                 run.Out.constData());
    }

    void statusAndTeamHistory() {
        QVERIFY(Cli({"team", "connect", server_->SocketUrl("desk1")}).Status == 0);
        FakePushSource desk("north desk");
        desk.AddDownloads(3, 5);
        desk.EditLabel(desk.DownloadUuid(2), 1, "Fenster Küche", QDateTime::currentDateTimeUtc());
        auto c = Connect(server_->SocketUrl("desk1"), "north desk");
        TeamPush(*c, desk, CheckServerSchema(*c).ServerId).Push();

        Run run = Cli({"team", "status", "--json"});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QJsonObject status = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(status["reachable"].toBool(), true);
        QCOMPARE(status["schema_version"].toInt(), 1);
        QCOMPARE(status["server_counts"].toObject()["desk_records"].toInt(), 15);

        run = Cli({"history", "--team", "--json"});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        const QJsonArray list = QJsonDocument::fromJson(run.Out).array();
        QCOMPARE(list.size(), 3);
        const QJsonObject first = list[0].toObject();
        for (const char* key : {"id", "started", "finished", "model", "vendor", "product", "asked",
                                "stored", "new", "outcome", "desk", "user", "job"}) {
            QVERIFY2(first.contains(key), key);
        }
        QCOMPARE(first["desk"].toString(), QString("north desk"));
        QCOMPARE(first["id"].toString(), desk.DownloadUuid(2).toString(QUuid::WithoutBraces));

        run = Cli({"history", "--team", "--search", "FENSTER KÜCHE", "--json"});
        QCOMPARE(QJsonDocument::fromJson(run.Out).array().size(), 1);
        run = Cli({"history", "--team"});
        QCOMPARE(run.Out.count('\n'), 4); // heading and three downloads
        QVERIFY(run.Out.startsWith(
            "ID\tDate and time\tMeter\tRecords\tNew\tOutcome\tDesk\tUser\tJob\n"));
    }

    // team push and team status over a desk's own database: the push says how far it came and
    // ends 0 only when nothing waits; status reads the database without changing a byte; a
    // push while a download holds the database ends 6 and leaves everything waiting.
    void pushAndStatusOfADatabase() {
        QVERIFY(
            Cli({"team", "connect", server_->SocketUrl("desk1"), "--desk", "cli desk"}).Status ==
            0);
        QTemporaryDir dir;
        const QString db = dir.filePath("DistLib.mdb");
        {
            LocalDesk desk("cli desk", db);
            const qint64 id = desk.Download(4, 1, desk.Job("Roof"));
            desk.SetLabel(id, 2, "gable");
            desk.Download(3, 2);
        }
        const QByteArray before = HashOf(db);
        Run run = Cli({"team", "status", "--json", "--db", db});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QJsonObject status = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(status["waiting"].toInt(), 4);
        QCOMPARE(status["local"].toObject()["records"].toInt(), 7);
        QCOMPARE(status["local"].toObject()["jobs"].toInt(), 1);
        QVERIFY(status["last_push"].isNull());
        QCOMPARE(HashOf(db), before);

        {
            // A download runs in this process: the push leaves everything waiting.
            store::RecordStore store(db, store::StoreAccess::ReadWrite);
            store.SetDesk({"cli desk", "surveyor"});
            store::DownloadWriter writer(store);
            writer.Begin({3, 0x0486, 0x5750, {}, false, "."});
            run = Cli({"team", "push", "--db", db});
            QCOMPARE(run.Status, 6);
            QVERIFY2(run.Err.contains("in use by a download (process") &&
                         run.Err.contains("4 changes still wait"),
                     qPrintable(run.Err));
            writer.Finish({}); // an empty download, queued as it ends
        }
        run = Cli({"team", "push", "--db", db});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QVERIFY2(run.Err.contains("Pushed 5 of 5 changes (7 records)") &&
                     run.Err.contains("0 waiting"),
                 qPrintable(run.Err));
        QCOMPARE(server_->PsqlValue("SELECT count(*) FROM rangedesk.downloads WHERE desk = "
                                    "'cli desk'"),
                 QString("3"));
        QCOMPARE(server_->PsqlValue("SELECT label FROM rangedesk.records WHERE label = 'gable'"),
                 QString("gable"));
        status =
            QJsonDocument::fromJson(Cli({"team", "status", "--json", "--db", db}).Out).object();
        QCOMPARE(status["waiting"].toInt(), 0);
        QVERIFY(!status["last_push"].isNull());
    }

    // A label edited here that lost against another desk's later edit: team push says
    // "changed by DESK at TIME", and the desk takes the label that won.
    void pushTellsALostEdit() {
        QVERIFY(
            Cli({"team", "connect", server_->SocketUrl("desk1"), "--desk", "cli desk"}).Status ==
            0);
        QTemporaryDir dir;
        const QString db = dir.filePath("DistLib.mdb");
        qint64 id = 0;
        QUuid uuid;
        {
            LocalDesk desk("cli desk", db);
            id = desk.Download(3, 9);
            uuid = desk.UuidOf(id);
        }
        QCOMPARE(Cli({"team", "push", "--db", db}).Status, 0);
        FakePushSource rival("desk-rival");
        {
            auto local = LocalPushSource(db);
            rival.KeepCopy(*local->LoadDownload(uuid), local->LoadRecords(uuid));
        }
        {
            store::RecordStore store(db, store::StoreAccess::ReadWrite);
            store.SetDesk({"cli desk", "surveyor"});
            store.Open();
            store::RecordEdits(store).SetLabel(id, 2, "mine");
        }
        rival.EditLabel(uuid, 2, "theirs", QDateTime::currentDateTimeUtc().addSecs(3600));
        {
            auto c = Connect(server_->SocketUrl("desk1"), "desk-rival");
            TeamPush(*c, rival, CheckServerSchema(*c).ServerId).Push();
        }
        const Run run = Cli({"team", "push", "--db", db});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QVERIFY2(run.Err.contains("Record 2 of the download of ") &&
                     run.Err.contains("changed by desk-rival at "),
                 qPrintable(run.Err));
        QCOMPARE(LocalPushSource(db)->LoadRecord(uuid, 2)->Label, QString("theirs"));
    }

    void usageAndFailures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("no server") << QStringList{"team", "connect"} << 1 << "needs a server";
        QTest::newRow("bad address") << QStringList{"team", "init", "postgresql://h/db?colour=red"}
                                     << 1 << "is not a server address";
        QTest::newRow("unknown action") << QStringList{"team", "sync"} << 1 << "no action";
        QTest::newRow("not our server")
            << QStringList{"team", "connect",
                           "postgresql://desk1@/postgres?host=" + server_->SocketDir() +
                               QString("&port=%1").arg(server_->Port())}
            << 6 << "not a RangeDesk team server";
    }

    void usageAndFailures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Run run = Cli(arguments);
        QCOMPARE(run.Status, status);
        QVERIFY2(run.Err.contains(says), qPrintable(run.Err));
    }

    void disconnectForgets() {
        QCOMPARE(Cli({"team", "disconnect"}).Status, 0);
        const Run run = Cli({"history", "--team"});
        QCOMPARE(run.Status, 6);
        QVERIFY2(run.Err.contains("no team server is set"), qPrintable(run.Err));
    }
};

QTEST_GUILESS_MAIN(TestTeamCli)
#include "test_team_cli.moc"
