#include "SaveDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SaveDialog::SaveDialog(const SaveChoice& choice, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Сохранить"));
    auto* layout = new QVBoxLayout(this);

    auto* outputs = new QGroupBox(QStringLiteral("Что сохранить"), this);
    auto* outputsLayout = new QVBoxLayout(outputs);
    for (const Exporter* exporter : SaveChoice::offered()) {
        const QString name = QString::fromLatin1(exporter->description().name);
        auto* box = new QCheckBox(QString::fromUtf8(exporter->description().title), outputs);
        box->setObjectName(QStringLiteral("output-") + name);
        box->setChecked(choice.outputs.contains(name));
        outputsLayout->addWidget(box);
        m_outputs[name] = box;
    }
    layout->addWidget(outputs);

    auto* form = new QGroupBox(QStringLiteral("Таблица CSV"), this);
    auto* formLayout = new QVBoxLayout(form);
    m_excelRu = new QRadioButton(
        QStringLiteral("для Excel с русскими настройками (точка с запятой, десятичная запятая)"),
        form);
    m_plain = new QRadioButton(
        QStringLiteral("обычная (запятая, десятичная точка: R, pandas, LibreOffice)"), form);
    m_excelRu->setObjectName(QStringLiteral("excel-ru"));
    m_plain->setObjectName(QStringLiteral("plain-csv"));
    (choice.excelRu ? m_excelRu : m_plain)->setChecked(true);
    formLayout->addWidget(m_excelRu);
    formLayout->addWidget(m_plain);
    layout->addWidget(form);

    auto* place = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(QDir::toNativeSeparators(choice.folder), this);
    m_folder->setObjectName(QStringLiteral("folder"));
    auto* browse = new QPushButton(QStringLiteral("Обзор..."), this);
    connect(browse, &QPushButton::clicked, this, &SaveDialog::browse);
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    place->addRow(QStringLiteral("Папка:"), folderRow);
    m_baseName = new QLineEdit(choice.baseName, this);
    m_baseName->setObjectName(QStringLiteral("base-name"));
    place->addRow(QStringLiteral("Имя файлов:"), m_baseName);
    layout->addLayout(place);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Сохранить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    buttons->button(QDialogButtonBox::Save)->setObjectName(QStringLiteral("save"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

SaveChoice SaveDialog::choice() const
{
    SaveChoice c;
    for (const auto& [name, box] : m_outputs) {
        if (box->isChecked())
            c.outputs << name;
    }
    c.excelRu = m_excelRu->isChecked();
    c.folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    c.baseName = m_baseName->text();
    return c;
}

void SaveDialog::browse()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка для сохранения"), QDir::fromNativeSeparators(m_folder->text()));
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}
