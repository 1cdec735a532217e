// orin-operator: sets or clears the operator's sign-in of this installation. The password is
// read without echo (or from standard input when that is not a terminal) and stored only as a
// salted slow hash in ORINMotiv.ini beside the station.

#include "CommandLine.h"
#include "FieldText.h"
#include "InstallationSettings.h"
#include "PasswordPrompt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString Program = QStringLiteral("orin-operator");

const char* const Usage = R"(Использование: orin-operator [-s ФАЙЛ] КОМАНДА

Задаёт вход оператора станции анкетирования: имя и пароль. Пароль не хранится: в файле
настроек (ORINMotiv.ini рядом со станцией) остаётся только его хеш Argon2id с солью.

Команды:
  set ИМЯ     спросить пароль дважды (или прочесть одну строку со стандартного ввода)
              и записать ИМЯ с хешем пароля; файла настроек ещё может не быть
  clear       убрать вход оператора: станция тогда пропускает пустые поля
  show        сказать, задан ли вход и для какого имени

Параметры:
  -s, --settings ФАЙЛ   файл настроек (по умолчанию ORINMotiv.ini рядом с программой)
  -h, --help            эта справка
  --version             версия

Имя и пароль набираются в полях станции, поэтому в них только знаки Windows-1251
(латиница, кириллица, цифры, знаки препинания), без управляющих знаков, не больше %1
знаков; пустой пароль или пароль из одних пробелов не принимается.

Код выхода: 0 - выполнено; 1 - настройка оператора повреждена (show) или файл настроек
не удалось записать; 2 - ошибка в параметрах, файл настроек не найден, имя или пароль
не подходят.
)";

enum Status : int
{
    Done = 0,
    Failed = 1,
    Refused = CommandLine::UsageStatus,
};

int fail(int status, const QString& message)
{
    QTextStream(stderr) << Program << ": " << message << Qt::endl;
    return status;
}

int usageError(const QString& problem)
{
    QTextStream(stderr) << CommandLine::usageError(Program, problem);
    return Refused;
}

int show(const InstallationSettings& settings, QTextStream& out)
{
    const OperatorCredentials c = settings.credentials();
    if (c.isDamaged())
        return fail(Failed, CommandLine::quoted(settings.path()) + QStringLiteral(": ") +
                                c.damageMessage());
    if (!c.isConfigured())
        out << "Вход оператора не задан: станция пропускает пустые поля." << Qt::endl;
    else
        out << "Оператор: " << c.name() << Qt::endl;
    return Done;
}

int set(InstallationSettings& settings, const QString& name, QTextStream& out)
{
    // The name is checked before the password is asked for.
    if (const auto problem = OperatorCredentials::nameProblem(name))
        return fail(Refused, *problem + QStringLiteral("; ничего не изменено"));
    const PasswordPrompt::Result password = PasswordPrompt::read();
    if (!password.ok)
        return fail(Refused, password.error);
    if (const auto problem = OperatorCredentials::passwordProblem(password.password))
        return fail(Refused, *problem + QStringLiteral("; ничего не изменено"));
    if (const auto problem = settings.setCredentials(name, password.password))
        return fail(Failed, QStringLiteral("%1: %2; ничего не изменено")
                                .arg(CommandLine::quoted(settings.path()), *problem));
    out << "Вход оператора задан для " << name << " в " << CommandLine::quoted(settings.path())
        << Qt::endl;
    return Done;
}

int clear(InstallationSettings& settings, QTextStream& out)
{
    if (const auto problem = settings.clearCredentials())
        return fail(Failed,
                    QStringLiteral("%1: %2").arg(CommandLine::quoted(settings.path()), *problem));
    out << "Вход оператора убран из " << CommandLine::quoted(settings.path()) << Qt::endl;
    return Done;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CommandLine::useUtf8Console();

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption settingsOption({QStringLiteral("s"), QStringLiteral("settings")}, {},
                                            QStringLiteral("file"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({settingsOption, help, version});
    if (!parser.parse(QCoreApplication::arguments())) {
        if (!parser.unknownOptionNames().isEmpty())
            return usageError(QStringLiteral("неизвестный параметр: ") +
                              parser.unknownOptionNames().front());
        return usageError(QStringLiteral("ошибка в параметрах: ") + parser.errorText());
    }
    QTextStream out(stdout);
    if (parser.isSet(help)) {
        out << QString::fromUtf8(Usage).arg(FieldText::MaxLength);
        return Done;
    }

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const qsizetype wanted = command == QLatin1String("set") ? 2 : 1;
    if (command != QLatin1String("set") && command != QLatin1String("clear") &&
        command != QLatin1String("show"))
        return usageError(command.isEmpty()
                              ? QStringLiteral("не указана команда: set, clear или show")
                              : QStringLiteral("неизвестная команда %1: возможны set, clear и show")
                                    .arg(CommandLine::quoted(command)));
    if (args.size() != wanted)
        return usageError(wanted == 2
                              ? QStringLiteral("set ждёт одно имя оператора")
                              : QStringLiteral("%1 не ждёт ничего после себя").arg(command));

    InstallationSettings settings(parser.isSet(settingsOption)
                                      ? parser.value(settingsOption)
                                      : InstallationSettings::defaultPath());
    // A file named on the command line must be there, but for set, which may start one.
    const QFileInfo file(settings.path());
    if (parser.isSet(settingsOption) && command != QLatin1String("set") && !file.exists() &&
        !file.isSymLink())
        return usageError(QStringLiteral("файл настроек не найден: ") +
                          CommandLine::quoted(settings.path()));

    if (command == QLatin1String("show"))
        return show(settings, out);
    if (command == QLatin1String("clear"))
        return clear(settings, out);
    return set(settings, args.at(1), out);
}
