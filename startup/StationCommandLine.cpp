#include "StationCommandLine.h"

namespace StationCommandLine {

namespace {

const QString Xcb = QStringLiteral("xcb");
const QString Wayland = QStringLiteral("wayland");

// The value after a Qt option ("-platform x" or "--platform x"), the last one given.
std::optional<QString> qtOption(const QStringList& arguments, QStringView name)
{
    std::optional<QString> value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        QStringView argument = arguments[i];
        if (argument.startsWith(u"--"))
            argument = argument.sliced(1);
        if (argument.size() == name.size() + 1 && argument.startsWith(u'-') &&
            argument.sliced(1) == name)
            value = arguments[++i];
    }
    return value;
}

} // namespace

Request request(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            return Request::Help;
        if (argument == QLatin1String("--version"))
            return Request::Version;
    }
    return Request::Run;
}

QString helpText()
{
    return QStringLiteral(
        "Использование: ORINMotiv [параметры]\n"
        "\n"
        "Станция анкетирования ORIN-ZK: открывает окно на весь экран, на время работы\n"
        "скрывает панели рабочего стола и проводит обследуемого по анкете; на каждого\n"
        "обследуемого пишет отчёт. Вход оператора задаёт orin-operator, отчёты в одну\n"
        "таблицу собирает orin-collect.\n"
        "\n"
        "Параметры:\n"
        "  -h, --help   эта справка\n"
        "  --version    версия\n"
        "Других параметров у станции нет; параметры самой Qt (например -platform ИМЯ,\n"
        "-display ЭКРАН) передаются ей.\n"
        "\n"
        "Код выхода: 0 - окно станции закрыто; 2 - ошибка в параметрах или нет экрана,\n"
        "на котором открыть окно.\n");
}

std::optional<QString> leftOverProblem(const QStringList& argumentsAfterQt)
{
    if (argumentsAfterQt.size() < 2)
        return std::nullopt;
    const QString& first = argumentsAfterQt[1];
    if (first.startsWith(QLatin1Char('-')))
        return QStringLiteral("неизвестный параметр: ") + first;
    return QStringLiteral("лишний параметр: ") + first;
}

QStringList platformCandidates(const QStringList& arguments, const QProcessEnvironment& environment,
                               const QString& buildDefault)
{
    QString chosen = buildDefault;
    if (buildDefault == Xcb || buildDefault.startsWith(Wayland)) {
        QStringList order;
        if (environment.contains(QStringLiteral("DISPLAY")))
            order << Xcb;
        if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")) ||
            environment.value(QStringLiteral("XDG_SESSION_TYPE")) == Wayland)
            order.prepend(buildDefault.startsWith(Wayland) ? buildDefault : Wayland);
        if (!order.contains(buildDefault))
            order << buildDefault;
        chosen = order.join(QLatin1Char(';'));
    }
    const QString fromEnvironment = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!fromEnvironment.isEmpty())
        chosen = fromEnvironment;
    if (const auto fromArguments = qtOption(arguments, u"platform"))
        chosen = *fromArguments;

    QStringList platforms;
    for (const QString& entry : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "xcb:option=value": the plugin's name comes before its options.
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (!name.isEmpty())
            platforms << name;
    }
    return platforms;
}

QString x11Display(const QStringList& arguments, const QProcessEnvironment& environment)
{
    return qtOption(arguments, u"display").value_or(environment.value(QStringLiteral("DISPLAY")));
}

QString noDisplayLine(QStringView program, QStringView window, const QStringList& platforms,
                      const QString& x11Display)
{
    QStringList tried;
    for (const QString& platform : platforms) {
        if (platform == Xcb)
            tried << (x11Display.isEmpty()
                          ? QStringLiteral("X-сервер: DISPLAY не задан")
                          : QStringLiteral("X-сервер «%1» недоступен").arg(x11Display));
        else
            tried << QStringLiteral("%1 недоступен").arg(platform);
    }
    return QStringLiteral("%1: нет экрана, на котором открыть %2 (%3); запустите программу в "
                          "сеансе рабочего стола\n")
        .arg(program, window, tried.join(QStringLiteral(", ")));
}

} // namespace StationCommandLine
