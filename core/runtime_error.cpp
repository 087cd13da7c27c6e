// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runtime_error.h"

#include <map>

namespace {

// Gives each error number its wording, so that code can raise an error by number alone and a
// handler can show the text. The constructor taking only a number looks the text up here and hands
// both to the other constructor, which also accepts wording from the caller.
const std::map<int, QString>& descriptions()
{
    // Built on the first call and kept from then on, so an error raised while other static objects
    // are still being set up finds the table ready.
    static const std::map<int, QString> table = {
        {RuntimeError::InvalidCall, QStringLiteral("手続きの呼び出しまたは引数に誤りがあります。")},
        {RuntimeError::Overflow, QStringLiteral("値が大きすぎて収まりません (オーバーフロー)。")},
        {RuntimeError::OutOfMemory, QStringLiteral("メモリが足りません。")},
        {RuntimeError::SubscriptOutOfRange, QStringLiteral("添字が範囲の外です。")},
        {RuntimeError::TypeMismatch, QStringLiteral("値の型が合いません。")},
        {RuntimeError::OutOfStackSpace, QStringLiteral("スタック領域が足りません。")},
        {RuntimeError::InternalError, QStringLiteral("内部エラーです。")},
        {RuntimeError::BadFileName, QStringLiteral("ファイル名またはファイル番号に誤りがあります。")},
        {RuntimeError::FileNotFound, QStringLiteral("ファイルがありません。")},
        {RuntimeError::DeviceIoError, QStringLiteral("装置の入出力でエラーが起きました。")},
        {RuntimeError::DiskFull, QStringLiteral("ディスクに空きがありません。")},
        {RuntimeError::InputPastEnd, QStringLiteral("ファイルの終わりを越えて読もうとしました。")},
        {RuntimeError::DeviceUnavailable, QStringLiteral("装置が使える状態にありません。")},
        {RuntimeError::PermissionDenied, QStringLiteral("アクセスが許されていません。")},
        {RuntimeError::PathFileAccessError, QStringLiteral("パスまたはファイルにアクセスできません。")},
        {RuntimeError::PathNotFound, QStringLiteral("パスがありません。")},
        {RuntimeError::ControlArrayElementMissing, QStringLiteral("コントロール配列の要素がありません。")},
        {RuntimeError::InvalidPropertyValue, QStringLiteral("プロパティに使えない値です。")},
        {RuntimeError::InvalidPicture, QStringLiteral("画像として読めないファイルです。")},
    };
    return table;
}

} // namespace

RuntimeError::RuntimeError(int number) : RuntimeError(number, describe(number)) {}

// The base class gets the text as UTF-8 for what(), while description_ keeps the QString for
// display.
RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{}

QString RuntimeError::describe(int number)
{
    const auto found = descriptions().find(number);
    // A number outside the table is still accepted: 55 gives the generic sentence with 55 in place
    // of %1.
    return found != descriptions().end() ? found->second : QStringLiteral("実行時エラー %1 が起きました。").arg(number);
}
