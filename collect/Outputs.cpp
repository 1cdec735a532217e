#include "Outputs.h"

#include "CommandLine.h"

namespace Outputs {

std::optional<QString> problem(const std::vector<Output>& outputs)
{
    for (const Output& output : outputs) {
        if (output.target.path().isEmpty())
            continue;
        if (auto refusal = output.target.refusal())
            return refusal;
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const Output& a = outputs[i];
            const Output& b = outputs[j];
            if (!a.target.path().isEmpty() && !b.target.path().isEmpty() &&
                a.target.sameAs(b.target))
                return QStringLiteral("%1 и %2 не пишутся в один файл %3")
                    .arg(a.option, b.option, CommandLine::quoted(b.target.path()));
        }
    }
    return std::nullopt;
}

OutputsWritten write(const std::vector<Output>& outputs, const ExportInput& input,
                     QIODevice& standardOutput)
{
    OutputsWritten done;
    for (const Output& output : outputs) {
        const ExportResult result = output.exporter->write(input);
        if (result.error) {
            done.failure = *result.error;
            return done;
        }
        done.notes << result.notes;
        if (const auto failure = output.target.write(result.bytes, standardOutput)) {
            done.failure = *failure;
            return done;
        }
        done.written << output.target.path();
        done.lossy = done.lossy || result.lossy;
    }
    return done;
}

QString lossyNote()
{
    return QStringLiteral("знаки, которых нет в Windows-1251, записаны как «?»");
}

} // namespace Outputs
