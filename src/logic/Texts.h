// Every text the program can show the player or a screen reader can read out, in one place (UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace kisera::text {

// The window and its controls.
inline constexpr std::string_view ApplicationTitle = "ノモリア"; // the caption of every box
inline constexpr std::string_view FormCaption = "キセラ　1.3";     // with an ideographic space
inline constexpr std::string_view TitleCaption = "キセラ";
inline constexpr std::string_view WishCaption = "願い";
inline constexpr std::string_view ClearCaption = "クリア!";

// Read out by screen readers: the picture's name, the state of a wish that has been made, and
// what pressing the title panel does.
inline constexpr std::string_view PictureName = "夜空";
inline constexpr std::string_view WishMade = "かなえた";
// The name of what a screen reader's action does to the title panel and the wishes (the Windows
// program gives it; Qt gives its own).
inline constexpr std::string_view PressAction = "押す";
// Texts that are only heard pause with an ideographic space, never with punctuation, which a
// Japanese voice reads out (see SpokenForms).
inline constexpr std::string_view TitleDescription = "押すと夜がはじまります　流れ星が来たら　三つの願いをかけてください";

// Said to a player who listens as the night goes on (the clear is ClearCaption, said as
// SpokenText gives it).
inline constexpr std::string_view StarGone = "流れ星は行ってしまいました";
// "流れ星です　願いは<n>つ"
inline std::string starArrived(int wishes)
{
    return "流れ星です　願いは" + std::to_string(wishes) + "つ";
}
// "願いをかなえました　のこり<n>つ", or "願いをぜんぶかなえました" when none is left.
inline std::string wishMade(int left)
{
    return left == 0 ? std::string("願いをぜんぶかなえました") : "願いをかなえました　のこり" + std::to_string(left) + "つ";
}

// How the texts the player sees are said (SpokenText): at a screen reader's usual punctuation
// level speech-dispatcher's Japanese rules read 。 as マル, 、 as テン, ! as カンタンフ, quotes
// and brackets by their names, and split "1.3" into "1 .3" (イチ サン); Open JTalk reads
// 開けません as アケマセン, and spells MCI out. Applied in this order to every occurrence; an
// ideographic space is a pause that is not read out.
inline constexpr std::pair<std::string_view, std::string_view> SpokenForms[] = {
    {"1.3", "1点3"},
    {"開けません", "ひらけません"},
    {"。", "　"},
    {"、", "　"},
    {"!", ""},
    {"\"", "　"},
    {"'", "　"},
    {" (", "　"},
    {")", ""},
    {"MCI デバイス", "メディア デバイス"},
};

// How a Japanese voice (Open JTalk, with its own dictionary) reads each text a screen reader says,
// as said (SpokenText), in katakana; 、 is a pause. tests/logic/readings_test.py checks every
// text against Open JTalk's dictionary and this table; the pace of a night followed by ear is
// reckoned from it (ListeningPace). The last rows are the screen reader's own words (Orca's, in
// Japanese), which it says around the program's.
struct Reading {
    std::string_view said;
    std::string_view kana;
};
inline constexpr Reading Readings[] = {
    {"キセラ　1点3", "キセラ、イッテンサン"},
    {"キセラ", "キセラ"},
    {"願い", "ネガイ"},
    {"クリア", "クリア"},
    {"夜空", "ヨゾラ"},
    {"かなえた", "カナエタ"},
    {"押す", "オス"},
    {"押すと夜がはじまります　流れ星が来たら　三つの願いをかけてください",
     "オストヨルガハジマリマス、ナガレボシガキタラ、ミッツノネガイヲカケテクダサイ"},
    {"流れ星は行ってしまいました", "ナガレボシワイッテシマイマシタ"},
    {"流れ星です　願いは3つ", "ナガレボシデス、ネガイワミッツ"},
    {"流れ星です　願いは2つ", "ナガレボシデス、ネガイワフタツ"},
    {"流れ星です　願いは1つ", "ナガレボシデス、ネガイワヒトツ"},
    {"願いをかなえました　のこり2つ", "ネガイヲカナエマシタ、ノコリフタツ"},
    {"願いをかなえました　のこり1つ", "ネガイヲカナエマシタ、ノコリヒトツ"},
    {"願いをぜんぶかなえました", "ネガイヲゼンブカナエマシタ"},
    {"ノモリア", "ノモリア"},
    {"ほしにねがいを", "ホシニネガイヲ"},
    {"夜は自分を思う時", "ヨルワジブンヲオモウトキ"},
    {"願いがかないますように", "ネガイガカナイマスヨーニ"},
    {"夜はあけました", "ヨルワアケマシタ"},
    {"夜が明けました", "ヨルガアケマシタ"},
    {"ストリームからの読み込みエラー", "ストリームカラノヨミコミエラー"},
    {"ストリームへの書き込みエラー", "ストリームエノカキコミエラー"},
    {"ビットマップイメージが不正です", "ビットマップイメージガフセーデス"},
    {"タイマーを取得できません", "タイマーヲシュトクデキマセン"},
    {"メディア デバイスがありません", "メディア、デバイスガアリマセン"},
    {"原因不明のエラー", "ゲンインフメーノエラー"},
    {"メモリが不足しています", "メモリガフソクシテイマス"},
    // The texts that carry data, with sample data: a path 夜空, a reason 流れ星, a line 夜.
    {"ファイル 　夜空　 はひらけません　流れ星", "ファイル、ヨゾラ、ワヒラケマセン、ナガレボシ"},
    {"ファイル 　夜空　 を作成できません　流れ星", "ファイル、ヨゾラ、ヲサクセーデキマセン、ナガレボシ"},
    {"リストのインデックスが範囲を超えています　5", "リストノインデックスガハンイヲコエテイマス、ゴ"},
    {"　夜　 は整数ではありません", "ヨル、ワセースーデワアリマセン"},
    // The screen reader's: a key's name (Orca says it in English, and the voice spells it), the
    // roles, and the full stop it ends with, which the voice reads out.
    {"return", "アールイーティーユーアールエヌ"},
    {"プッシュボタン", "プッシュボタン"},
    {"フレーム", "フレーム"},
    {"通知", "ツーチ"},
    {"ピリオド", "ピリオド"},
};

// Greetings at the milestone starts.
inline constexpr std::string_view Milestone5 = "ほしにねがいを";
inline constexpr std::string_view Milestone10 = "夜は自分を思う時";
inline constexpr std::string_view Milestone15 = "願いがかないますように";
inline constexpr std::string_view Milestone20 = "夜はあけました";

// The two parting messages after a cleared game.
inline constexpr std::string_view ClosingWish = "願いがかないますように";
inline constexpr std::string_view ClosingDawn = "夜が明けました";

// Failures. The failure report adds its own closing full stop.
inline constexpr std::string_view ReadError = "ストリームからの読み込みエラー";
inline constexpr std::string_view WriteError = "ストリームへの書き込みエラー";
inline constexpr std::string_view InvalidBitmap = "ビットマップイメージが不正です";
inline constexpr std::string_view TimerRefused = "タイマーを取得できません";
inline constexpr std::string_view NoMediaDevice = "MCI デバイスがありません";
inline constexpr std::string_view UnknownError = "原因不明のエラー";
inline constexpr std::string_view OutOfMemory = "メモリが不足しています";

// The reasons a failure text gives on the web, where the page has no system messages to ask for.
namespace web {
inline constexpr std::string_view NoSuchFile = "そのようなファイルはありません";
inline constexpr std::string_view StorageRefused = "このサイトには保存が許可されていません";
inline constexpr std::string_view StorageFull = "このサイトの保存領域がいっぱいです";
inline constexpr std::string_view IsFolder = "フォルダーです";
inline constexpr std::string_view FileTooLarge = "ファイルが大きすぎます";
inline constexpr std::string_view StorageBroken = "保存領域の入出力エラーです";
// The page's own words: its window's close box, a box's button and icon, and the page once the
// program has ended (a page cannot close its own tab).
inline constexpr std::string_view CloseBox = "閉じる";
inline constexpr std::string_view BoxButton = "OK";
inline constexpr std::string_view ErrorIcon = "エラー";
inline constexpr std::string_view Ended = "キセラは終わりました";
inline constexpr std::string_view StartAgain = "もう一度はじめる";
} // namespace web

// What the command answers on a terminal.
inline constexpr std::string_view Help =
    "使い方: kisera [--help | --version]\n"
    "夜空を流れる星に、三つの願いをかける小さなゲームです。\n"
    "いまのフォルダーの sav.dat と dat/ を読み書きします。\n"
    "\n"
    "  --help     この説明を表示して終わります\n"
    "  --version  版を表示して終わります\n";
inline constexpr std::string_view Version = "kisera 1.3\n";

// "kisera: 画面に接続できません (DISPLAY=<display>、WAYLAND_DISPLAY=<wayland>)": what was tried,
// "未設定" for a variable that is not set.
inline std::string noDisplay(const char* display, const char* wayland)
{
    const auto shown = [](const char* value) {
        return value != nullptr && *value != '\0' ? "\"" + std::string(value) + "\"" : std::string("未設定");
    };
    return "kisera: 画面に接続できません (DISPLAY=" + shown(display) + "、WAYLAND_DISPLAY=" + shown(wayland) + ")";
}

// "ファイル "<path>" は開けません。<reason>"
inline std::string cannotOpen(std::string_view path, std::string_view reason)
{
    return "ファイル \"" + std::string(path) + "\" は開けません。" + std::string(reason);
}

// "ファイル "<path>" を作成できません。<reason>"
inline std::string cannotCreate(std::string_view path, std::string_view reason)
{
    return "ファイル \"" + std::string(path) + "\" を作成できません。" + std::string(reason);
}

// "リストのインデックスが範囲を超えています (<index>)"
inline std::string indexOutOfRange(int index)
{
    return "リストのインデックスが範囲を超えています (" + std::to_string(index) + ")";
}

// "'<line>' は整数ではありません"
inline std::string notAnInteger(std::string_view line)
{
    return "'" + std::string(line) + "' は整数ではありません";
}

} // namespace kisera::text
