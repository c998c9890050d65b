#pragma once

#include "recordtexts.h"

#include <QString>

// The captions and messages of the accounts payable screens, and what the
// record sequences need to know of the table.
namespace PayableTexts {

inline const QString kListCaption = QStringLiteral("Financeiro - Contas a Pagar");
inline const QString kNewCaption = QStringLiteral("Cadastro de Contas a Pagar");
inline const QString kChangeCaption = QStringLiteral("Alteração de Contas a Pagar");
inline const QString kWholeTable = QStringLiteral("select * from contaspagar");
inline const QString kKeyColumn = QStringLiteral("IDCONTA");

inline const QString kGoneOnEdit =
    QStringLiteral("Não é possivel editar a conta, a mesma já não se encontra mais no sistema!");
inline const QString kGoneOnDelete = QStringLiteral("Conta já foi excluida por outro terminal!");
inline const QString kNameMissing = QStringLiteral("Nome da Conta não pode estar em branco!");
inline const QString kAmountUnreadable =
    QStringLiteral("Valor - R$ inválido! Digite somente o valor da conta, por exemplo 1.234,56.");
inline const QString kDescriptionTooLong = QStringLiteral("Descrição pode ter no máximo %1 caracteres!");

inline const QString kLegendTitle = QStringLiteral("Legendas - Contas a Pagar");
inline const QString kLegend = QStringLiteral("Vermelho - Conta em Aberta.\nVerde - Conta já Quitada.");

// The add, edit and delete sequences over ContasPagQuery.
RecordTexts recordTexts();

} // namespace PayableTexts
