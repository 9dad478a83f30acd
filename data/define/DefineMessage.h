/*
 * Gives the game's screens their wording as named constants, so callers refer to a scope and a key
 * instead of repeating literals. Each text is an inline constexpr view of a string literal: it
 * needs no start-up code, is one object for the whole program and never dangles. Labels picked by
 * number come from functions instead, because a std::map cannot be a constexpr variable; their
 * tables are built on first call. The placeholders form a contract with the callers that the
 * compiler does not check: renumbering or adding one means changing the arguments wherever that
 * text is formatted.
 */
#pragma once
// DEFINE_MESSAGE: the fixed texts of the user interface, in Japanese, by screen
// area and key (DEFINE_MESSAGE::BUTTON::DONE). Texts with "{0}" placeholders
// are composite formats for Format() of base/text; "\n" is a line break and
// tags such as <color=red> are rich-text markup. Texts that come from the
// server or the master tables are not here.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace DEFINE_MESSAGE {

namespace MODAL {
namespace PURCHASE {
// Says that purchases are blocked by a setting and sends the player to the device settings. It
// takes no argument and the break falls between cause and advice.
inline constexpr std::string_view BAD_CONFIG =
    "設定により課金を行う事ができません。\n端末設定で課金設定がOFFになっていないかご確認下さい。";
inline constexpr std::string_view PASSPORT_REMAINING = "残り{0}日";
// {0} is the product name and {1} the price in yen. The #,0 pattern groups thousands, so 12000
// reads 12,000円 and 0 still prints as 0. The price has to arrive as a number for the pattern to
// apply, and 円 is already in the text, so the argument carries no currency sign.
inline constexpr std::string_view PURCHASE_CONFIRM =
    "{0}を <color=#f39800>{1:#,0}円</color> で購入します。\nよろしいですか？";

namespace COMPLETE {
inline constexpr std::string_view SUCCESS_PURCHASE = "購入に成功しました";
}  // namespace COMPLETE
}  // namespace PURCHASE

namespace TRANSITION {
inline constexpr std::string_view TITLE = "WEB遷移";
// {0} is the name of the destination, followed directly by the particle に, so it should be a plain
// noun without punctuation of its own.
inline constexpr std::string_view FORMAT_MSG = "{0}に遷移します。\nよろしいですか？";
}  // namespace TRANSITION
}  // namespace MODAL

namespace ACCESS {
inline constexpr std::string_view NETWORK_TIMEOUT_MESSAGE = "通信がタイムアウトしました。";
// Has the same wording as SERVER_ERR_MESSAGE, so the player cannot tell the two cases apart on
// screen. They are separate constants, and rewording one leaves the other as it is.
inline constexpr std::string_view NETWORK_ERR_MESSAGE = "通信エラーが発生しました。";
inline constexpr std::string_view SERVER_ERR_MESSAGE = "通信エラーが発生しました。";
inline constexpr std::string_view RESOURCE_ACCESS_ERROR_MESSAGE =
    "データの取得に失敗しました。\n通信状況の良い場所で再度お試し下さい。";
inline constexpr std::string_view RETRY_BTN = "リトライ";
// The label reads "give up", the opposite choice to RETRY_BTN, although the key says RESUME. Go by
// the text when wiring the button: it belongs to the action that stops retrying.
inline constexpr std::string_view RESUME_BTN = "諦める";
inline constexpr std::string_view CLOSE = "閉じる";
inline constexpr std::string_view ERROR_MODAL_TITLE = "確認";
// This title reads "to the title screen", not "retry". It fits the limit message below, which
// announces the return to the title, while ERROR_MODAL_TITLE is the neutral "confirm".
inline constexpr std::string_view ERROR_RETRY_MODAL_TITLE = "タイトルへ";
// Starts with two line breaks, so it is shaped to be appended to another message and leaves one
// blank line between them. The text tells the player that the retry button stays locked for a
// while, which ties it to a button that is really disabled for that time.
inline constexpr std::string_view ERROR_RETRY_ATTENTION_MESSAGE =
    "\n\nサーバーへ接続に失敗しました。接続状況を確認の上もう一度お試しください。\n（再度接続を開始できるまで時間がかかります。リトライボタンの制限が解除されるまでしばらくお待ちください。）";
// Announces that the retries are used up and that the title screen follows, so it suits a dialog
// that offers no further retry.
inline constexpr std::string_view ERROR_RETRY_LIMIT_OVER_REBOOT_MESSAGE =
    "サーバーへの接続に失敗しました。\nリトライ可能回数の上限に達したので、タイトル画面に戻ります。";
// {0} is the number of seconds left, for example 5 gives あと5秒. The unit is in the text, so pass
// whole seconds and format again on each tick.
inline constexpr std::string_view RETRY_COUNTDOWN_FORMAT = "あと{0}秒";
}  // namespace ACCESS

namespace BUTTON {
// General button labels without placeholders, usable as they are. Several screens define their own
// label with the same wording, such as CARD::CARD_SORT_DONE for 決定 and ROOM::RECEIVE_ITEM_BUTTON
// for 受け取る; those do not follow a change made here.
inline constexpr std::string_view DONE = "決定";
inline constexpr std::string_view CANCEL = "キャンセル";
inline constexpr std::string_view YES = "はい";
inline constexpr std::string_view NO = "いいえ";
inline constexpr std::string_view NONE = "なし";
inline constexpr std::string_view CLOSE = "閉じる";
inline constexpr std::string_view OPEN = "開く";
inline constexpr std::string_view START = "開始";
inline constexpr std::string_view USE = "使う";
inline constexpr std::string_view RECOVERY = "回復";
inline constexpr std::string_view EXECUTION = "実行";
inline constexpr std::string_view SKIP = "スキップ";
inline constexpr std::string_view CHALLENGE = "挑戦";
inline constexpr std::string_view RECEIVE = "受け取る";
// The state after RECEIVE: this one says that the reward has already been taken, so it labels a
// finished entry and not an action.
inline constexpr std::string_view RECEIVED = "受取済";
inline constexpr std::string_view SELL = "売却";
inline constexpr std::string_view EXPAND = "拡張";
inline constexpr std::string_view ORDER = "整理";
inline constexpr std::string_view BUY = "購入";
inline constexpr std::string_view DELETE = "削除";
inline constexpr std::string_view REGISTER = "登録";
inline constexpr std::string_view BACK = "戻る";
}  // namespace BUTTON

namespace COMMON {
// The terms from here to CRYSTAL_BONUS_PAID separate paid from free currency. 有償 means bought with
// money and 無償 means granted free, and the two must not be swapped, since other texts tell the
// player which kind is spent first.
inline constexpr std::string_view PAID = "有償";
inline constexpr std::string_view FREE = "無償";
inline constexpr std::string_view CRYSTAL = "星環石";
inline constexpr std::string_view PAID_CRYSTAL = "有償星環石";
inline constexpr std::string_view FREE_PAID_CRYSTAL = "共通無償";
inline constexpr std::string_view CRYSTAL_BONUS_PAID = "星環石(固有無償)";
// The three shortage texts are complete sentences for rank, paid currency and stamina. They name
// no amounts; a dialog that has to show how much is missing needs a format such as
// STAMINA::CONFIRM_CRYSTAL_BUY_MODAL_MESSAGE.
inline constexpr std::string_view SHORTAGE_RANK = "ユーザーランクが足りません";
inline constexpr std::string_view SHORTAGE_PAID_CRYSTAL = "有償クリスタルが足りません";
inline constexpr std::string_view SHORTAGE_STAMINA = "スタミナが足りません";
inline constexpr std::string_view RANK = "RANK";
inline constexpr std::string_view REWARD = "報酬";
// EXP_1 and EXP_2 are the short Latin form and the Japanese word for the same thing, as
// UNIT_GOLD_1 and UNIT_GOLD_2 are for gold. Choose by the space and style of the label.
inline constexpr std::string_view EXP_1 = "EXP";
inline constexpr std::string_view EXP_2 = "経験値";
inline constexpr std::string_view UNIT_GOLD_1 = "G";
inline constexpr std::string_view UNIT_GOLD_2 = "ゴールド";
// Counter words differ by what is counted: 個 for crystals and consumed items, 枚 for tickets. These
// three are bare suffixes to put after a number, whereas UNIT_KIND and UNIT_COUNT below contain
// the place for the number themselves.
inline constexpr std::string_view UNIT_CRYSTAL = "個";
inline constexpr std::string_view UNIT_CONSUME = "個";
inline constexpr std::string_view UNIT_TICKET = "枚";
inline constexpr std::string_view UNIT_KIND = "{0}種";
inline constexpr std::string_view UNIT_COUNT = "x{0}";
// A level of 12 gives LV.12. LEVEL_MAX replaces the whole label at the cap and takes no number, so
// the caller has to choose between the two before formatting.
inline constexpr std::string_view FORMAT_LEVEL = "LV.{0}";
inline constexpr std::string_view LEVEL_MAX = "LV.MAX";
inline constexpr std::string_view NO_DISPLAY = "-";
// Already ends in まで ("until"), so {0} is only the date text. PERIOD_OPEN_CLOSE takes the start as
// {0} and the end as {1}, and swapping them would show a reversed period without any error.
inline constexpr std::string_view PERIOD_CLOSE = "{0} まで";
inline constexpr std::string_view PERIOD_OPEN_CLOSE = "{0} 〜 {1} まで";
// The 00 pattern pads to at least two digits: 5 gives あと05日, 12 gives あと12日, and 123 stays 123.
// The three LIMIT_DATE texts each show one unit, so the caller first picks days, hours or minutes
// and passes only that value.
inline constexpr std::string_view LIMIT_DATE_DAY = "あと{0:00}日";
inline constexpr std::string_view LIMIT_DATE_HOUR = "あと{0:00}時間";
inline constexpr std::string_view LIMIT_DATE_MINUTE = "あと{0:00}分";
// Covers the last stretch, where the minute text would show 00. It has no placeholder.
inline constexpr std::string_view LIMIT_WITHIN_MINUTE = "あと1分以内";
inline constexpr std::string_view CACHE_CLEAR_TITLE = "キャッシュクリア";
// Confirms before the cache is cleared, and CACHE_CLEAR_FINISH_DETAIL reports afterwards. The text
// promises that game data survives and only downloads have to be repeated, so it holds only for an
// action that leaves the save data alone.
inline constexpr std::string_view CACHE_CLEAR_DETAIL =
    "キャッシュクリアを行います。\nよろしいですか?\n\nプレイ中のゲームデータは削除されません。\nデータのダウンロードに時間がかかる場合があります。";
inline constexpr std::string_view CACHE_CLEAR_FINISH_TITLE = "キャッシュクリア";
inline constexpr std::string_view CACHE_CLEAR_FINISH_DETAIL = "キャッシュをクリアしました。";
inline constexpr std::string_view ALL_DOWNLOAD_BUTTON = "ダウンロード";
inline constexpr std::string_view ALL_DOWNLOAD_DONE_TITLE = "データ一括ダウンロード";
// Tells the player that the title screen comes next, so the dialog has to lead there when it
// closes.
inline constexpr std::string_view ALL_DOWNLOAD_DONE_MESSAGE =
    "データのダウンロードが完了しました。\nタイトル画面へ移動します。";
inline constexpr std::string_view FILE_SIZE_MODAL_TITLE = "ダウンロード確認";
// {0} is the download size as finished text, including its unit, for example 120MB, because the
// text adds none. The size and color tags are closed in reverse order of opening.
// FILE_SIZE_MODAL_MESSAGE differs only in its first line, which does not speak of a bulk download,
// so a change to the size or Wi-Fi part concerns both.
inline constexpr std::string_view ALL_DOWNLOAD_MESSAGE =
    "データを一括ダウンロードします。\nよろしいですか？\n\n<color=red><size=30>ファイルサイズ：{0}</size></color>\n\n※Wi-Fi環境でのダウンロードをおすすめします。";
inline constexpr std::string_view FILE_SIZE_MODAL_MESSAGE =
    "データをダウンロードします\nよろしいですか？\n\n<color=red><size=30>ファイルサイズ：{0}</size></color>\n\n※Wi-Fi環境でのダウンロードをおすすめします。";
// Label for the option to skip the download confirmation. {0} is the threshold with its unit, and
// 以下 means "or less", so a download of exactly that size also counts as covered.
inline constexpr std::string_view FILE_SIZE_MODAL_IGNORE_OPTION_MESSAGE =
    "{0}以下のダウンロードの場合は\nダウンロード確認を省略する。";
// The text is about the date having changed, not about data. Like the download message above, it
// announces a move to the title screen.
inline constexpr std::string_view CHANGE_DATA_MESSAGE = "日付が切り替わりました。\nタイトル画面へ移動します。";
inline constexpr std::string_view QUIT_CONFIRM_TITLE = "終了確認";
inline constexpr std::string_view QUIT_CONFIRM_MESSAGE = "アプリを終了します。\nよろしいですか？";
inline constexpr std::string_view BGM = "BGM";
inline constexpr std::string_view SE = "SE";
inline constexpr std::string_view VOICE = "音声";
inline constexpr std::string_view ON = "ON";
inline constexpr std::string_view OFF = "OFF";
inline constexpr std::string_view ERROR = "エラー";
inline constexpr std::string_view CONFIRM = "確認";
inline constexpr std::string_view TITLLE_BUCK = "タイトル画面へ移動します";
inline constexpr std::string_view NOCTA_MESSAGE = "・・・";
}  // namespace COMMON

namespace AGREEMENT {
inline constexpr std::string_view AGREEMENT_UPDATE_TITLE = "注意";
// {0} stands on a line of its own between the request to agree again and the footnote, so it can
// hold one document name or several joined by line breaks. The footnote quotes the button label
// 次へ; if that button is renamed, this text has to follow.
inline constexpr std::string_view AGREEMENT_UPDATE_MESSAGE =
    "規約が更新されました。\nプレイ頂くには再同意が必要となります。\n{0}\n\n※本文は「次へ」ボタンを押すと表示されます。";
inline constexpr std::string_view AGREEMENT_TERMS = "利用規約";
inline constexpr std::string_view AGREEMENT_POLICY = "プライバシーポリシー";
}  // namespace AGREEMENT

namespace HOME {
// Shown for a name with characters that are not allowed. An empty name has its own message,
// FORMAT_PROFILE_ERROR_BLANK_USER_NAME.
inline constexpr std::string_view MODAL_NAME_WARNING = "使用できない文字が含まれています。";
inline constexpr std::string_view MODAL_NAME_PROFILE_NAME = "名前変更";
inline constexpr std::string_view MODAL_NAME_PROFILE_COMMENT = "コメント変更";
// The FORMAT_ prefix does not tell whether an argument is needed in this group. Only
// FORMAT_PROFILE_PARAM_DAYS and FORMAT_COPY_USER_GAME_ID contain {0}; the two confirmations and
// the two blank-input errors are fixed sentences.
inline constexpr std::string_view FORMAT_PROFILE_CONFIRM_NAME = "名前を変更します。\nよろしいですか？";
inline constexpr std::string_view FORMAT_PROFILE_CONFIRM_COMMENT = "コメントを変更します。\nよろしいですか？";
inline constexpr std::string_view FORMAT_PROFILE_PARAM_DAYS = "{0}日";
// This one asks for a comment, while the variant ending in USER_NAME asks for a name. Both go with
// the title 入力エラー.
inline constexpr std::string_view FORMAT_PROFILE_ERROR_BLANK = "コメントを入力してください。";
inline constexpr std::string_view PROFILE_ERROR_MODAL_TITLE = "入力エラー";
inline constexpr std::string_view FORMAT_PROFILE_ERROR_BLANK_USER_NAME = "名前を入力してください。";
// {0} is the copied ID. The three nested tags close in reverse order (b, color, size), which has
// to be kept when one is added or removed. The text states that copying has already happened, so
// it belongs after the clipboard write.
inline constexpr std::string_view FORMAT_COPY_USER_GAME_ID =
    "以下のIDをコピーしました。\n<size=32><color=red><b>{0}</b></color></size>";
inline constexpr std::string_view FAVORITE_DECK_SAVE_MESSAGE = "お気に入りチームを保存しました。";
inline constexpr std::string_view FAVORITE_DECK_SAVE_TITLE = "お気に入りチーム";
}  // namespace HOME

namespace STORY {
// The number goes between 第 and 章, so 3 gives 第3章. A prologue has no number and uses
// EPISODE_PROLOGUE in place of the format.
inline constexpr std::string_view FORMAT_CHAPTER_NO = "第{0}章";
inline constexpr std::string_view FORMAT_EPISODE_NO = "第{0}話";
// {0} is the chapter and {1} the episode: 3 and 12 give 第3章, a gap, then 第12話. The gap is an
// ideographic space, written as an escape because it is hard to tell from ordinary spaces in an
// editor.
inline constexpr std::string_view FORMAT_CHAPTER_EPISODE_NO = "第{0}章\u3000第{1}話";
inline constexpr std::string_view EPISODE_PROLOGUE = "プロローグ";
inline constexpr std::string_view TITLE_SECRET = "？？？";
}  // namespace STORY

namespace ADVENTUR {
inline constexpr std::string_view FORMAT_MESSAGE_SKIP_TITLE = "スキップ確認";
// Puts two texts into one white block with a blank line between them. If {1} is empty the two line
// breaks remain, so the block ends with empty lines.
inline constexpr std::string_view FORMAT_MESSAGE_SKIP = "<color=white>{0}\n\n{1}</color>";
}  // namespace ADVENTUR

namespace MISSION {
// Rewards go to the present box and not straight to the player's items, which is also why
// BUTTON_NAME in this group reads プレゼント.
inline constexpr std::string_view MESSAGE_RECIEVE_INFO = "報酬はプレゼントに送られます。";
inline constexpr std::string_view MESSAGE_MISSION_ALERT = "開催中のミッションはありません。";
inline constexpr std::string_view BUTTON_NAME = "プレゼント";
// One heading per mission category. The category in the key and the wording differ in one place:
// NORMAL is shown as メインミッション, "main missions".
inline constexpr std::string_view SUB_TITLE_BEGINNER = "ビギナーミッション";
inline constexpr std::string_view SUB_TITLE_DAY = "デイリーミッション";
inline constexpr std::string_view SUB_TITLE_NORMAL = "メインミッション";
inline constexpr std::string_view SUB_TITLE_EVENT = "イベントミッション";
}  // namespace MISSION

namespace NOTICE {
inline constexpr std::string_view TOAST_FORMAT = "達成：{0}";
inline constexpr std::string_view TRUST_RANK_UP_TITLE = "親密度LVUP";
// {0} is the character's name and {1} the level reached. CHARA::TRUST_REWARD_TITLE has the same
// two arguments in the same order but leaves out "LV" before the number.
inline constexpr std::string_view TRUST_RANK_UP_MESSAGE_FORMAT = "{0} 親密度LV{1}達成報酬";
inline constexpr std::string_view RELEASED_CHARA_TITLE = "キャラクター解放";
inline constexpr std::string_view REWARD_ITEM_TITLE = "報酬詳細";
inline constexpr std::string_view MODAL_TITLE = "確認";
inline constexpr std::string_view RELEASE_STORY_MODAL_TITLE = "ストーリー解放";
// The title of the unlocked story stands alone on the middle line. The main and event variants
// differ only in the first line, so the caller has to know which kind was unlocked.
inline constexpr std::string_view RELEASED_MAIN_STORY_MESSAGE_FORMAT = "メインストーリー\n{0}\nが解放されました。";
inline constexpr std::string_view RELEASED_EVENT_STORY_MESSAGE_FORMAT = "イベントストーリー\n{0}\nが解放されました。";
}  // namespace NOTICE

namespace TOAST {
// Despite its general name, this text is specific: it says that the back button cannot be used. It
// is no suitable fallback for other toasts.
inline constexpr std::string_view DEFAULT = "戻るボタンを使用できません。";
}  // namespace TOAST

namespace QUEST {
inline constexpr std::string_view NORMAL_ZONE = "ノーマルゾーン";
inline constexpr std::string_view DANGER_ZONE = "デンジャーゾーン";
inline constexpr std::string_view RELEASE_QUEST_SPOT_TITLE = "探索解放";
inline constexpr std::string_view RELEASE_QUEST_SPOT_MESSAGE = "新しい探索が解放されました。";
inline constexpr std::string_view WOOD_TREASURE_BOX = "木のトレジャーBOX";
inline constexpr std::string_view SILVER_TREASURE_BOX = "銀のトレジャーBOX";
inline constexpr std::string_view GOLD_TREASURE_BOX = "金のトレジャーBOX";
// {0} is the number of friend points earned. At the cap, FRIEND_POINT_MAX_MESSAGE is the text that
// applies, since this one would promise points.
inline constexpr std::string_view FRIEND_POINT_MESSAGE_FORMAT =
    "同行者を選択して探索をクリアした場合フレンドポイントを{0}ポイント獲得できます。";
inline constexpr std::string_view FRIEND_POINT_MAX_MESSAGE = "フレンドポイントが上限に達しています。";
inline constexpr std::string_view APPEAR_ITEM_LIST_TITLE = "{0}から出現するアイテム";
inline constexpr std::string_view COLLECTION_ITEM_FIND = "コレクションアイテムを発見しました。";
inline constexpr std::string_view EXTRA_TICKET_TO_GET_TITLE = "チケット不足";
// {0} occurs three times, and one argument, the ticket's name, fills all of them. It has to read
// well both at the start of a sentence and before the particle が.
inline constexpr std::string_view EXTRA_TICKET_TO_GET_MESSAGE =
    "{0}を所持していません。\n\n本日のプレイ回数が無い特別探索をプレイするには\n{0}が必要です。\n{0}はショップなどで入手することができます。";
// The percent sign is literal and nothing is multiplied, so pass 45 for 45%, not 0.45.
inline constexpr std::string_view PROGRESS_COUNT_FORMAT = "{0}%";
// A bare count, 3回, while EXTRA_SPOT_FREE_COUNT adds あと and so says "3 more times". Both take the
// remaining number of plays.
inline constexpr std::string_view EXTRA_FREE_COUNT_FORMAT = "{0}回";
inline constexpr std::string_view EXTRA_SPOT_FREE_COUNT = "あと{0}回";
inline constexpr std::string_view MISSION_TITLE = "ミッション";
inline constexpr std::string_view MISSION_TITLE_CLEAR = "探索をクリア";
// {0} is the minimum number of boxes, with 以上 meaning "or more": a result equal to the number
// meets the condition as worded.
inline constexpr std::string_view MISSION_TITLE_REWARD = "トレジャーBOXを\n{0}個以上獲得してクリア";
inline constexpr std::string_view MISSION_TITLE_ALIVE = "誰も戦闘不能にならずにクリア";
// Used when there is no count to show; CONTINUE_MODAL_REMAINING_MESSAGE repeats the question and
// adds the continues left as {0}. A change of wording in the first line has to be made in both.
inline constexpr std::string_view CONTINUE_MODAL_MESSAGE = "星環石を使用してコンティニューしますか？";
inline constexpr std::string_view CONTINUE_MODAL_REMAINING_MESSAGE =
    "星環石を使用してコンティニューしますか？\n残りコンティニュー回数{0}回";
// A piece for building a list of tickets: wrap each name with this format and put
// QUEST_TICKET_ITEM_AND_WORD between them. Names A and B then give A and B in white, joined by an
// uncolored と.
inline constexpr std::string_view QUEST_TICKET_ITEM_FORMAT = "<color=white>{0}</color>";
inline constexpr std::string_view QUEST_TICKET_ITEM_AND_WORD = "と";
inline constexpr std::string_view QUEST_SKIP_CONSUME_MESSAGE = "探索スキップチケットを使用して探索をスキップしますか？";
inline constexpr std::string_view EXTRA_QUEST_TICKET_CONSUME_MESSAGE = "特別探索チケットを使用して挑戦しますか？";
inline constexpr std::string_view EXTRA_QUEST_CHALLENGE_MESSAGE = "特別探索に挑戦しますか？";
inline constexpr std::string_view GIVE_UP_CONFIRM_MODAL_TITLE = "リタイア";
// Warns that progress and collected boxes are lost, so it has to be answered before anything is
// discarded. The matching button is GIVE_UP_CONFIRM_MODAL_BTN_DONE, and QUEST_MENU_RETURN_BUTTON
// names the way back into the quest.
inline constexpr std::string_view GIVE_UP_CONFIRM_MODAL_MESSAGE =
    "リタイアしますか？\n探索の進行状況と、探索で獲得した\nトレジャーBOX各種は失われます。";
inline constexpr std::string_view GIVE_UP_CONFIRM_MODAL_BTN_DONE = "リタイア";
inline constexpr std::string_view QUEST_MENU_RETURN_BUTTON = "探索に戻る";
inline constexpr std::string_view RESULT_USER_STATUS_TITLE = "ユーザーステータス";
inline constexpr std::string_view RESULT_PHOTO_MEMO_TITLE = "フォトメモ";
inline constexpr std::string_view RESULT_GET_ITEM_TITLE = "獲得アイテム";
// The standard line for a boss encounter. The two labels below offer different steps: 先に進む moves
// on, バトル開始 starts the fight.
inline constexpr std::string_view APPEARANCE_BOSS_DEFAULT_MESSAGE = "強大な敵の気配がする…";
inline constexpr std::string_view APPEARANCE_BOSS_CONFIRM_NEXT = "先に進む";
inline constexpr std::string_view APPEARANCE_BOSS_CONFIRM_BATTLE = "バトル開始";
inline constexpr std::string_view CONTINUE_MODAL_DONE_BTN_TITLE = "コンティニュー";
inline constexpr std::string_view COLLECTION_ITEM_GET_MODAL_MESSAGE = "{0}を獲得しました。";

namespace STATUS_EFFECT {
// Remaining duration counted in 回, "times", not in seconds. The descriptions below follow one
// pattern, effect name, full-width colon, explanation, so a new effect should keep it to match the
// others.
inline constexpr std::string_view REMAINING_TURN = "あと{0}回";
inline constexpr std::string_view DESCRIPTION_CONFUSION = "混乱：ランダムに自動で進行する状態";
inline constexpr std::string_view DESCRIPTION_DARKNESS = "暗闇：何のマスか目視できない状態";
// Barrier and clairvoyance help the player, while confusion and darkness hinder. Barrier is
// described as cancelling harmful square effects only, so the text does not promise that helpful
// ones are blocked.
inline constexpr std::string_view DESCRIPTION_BARRIER = "バリア：悪影響を及ぼすマス効果を無効化";
inline constexpr std::string_view DESCRIPTION_CLAIRVOYANCE = "千里眼：ランダムマスを看破できる状態";
}  // namespace STATUS_EFFECT

namespace RESTORE {
inline constexpr std::string_view RESTORE_MODAL_TITLE = "中断情報";
// First step of the restore dialog: resume or not. Declining leads to the deletion question below,
// which is a separate confirmation because collected boxes are lost.
inline constexpr std::string_view RESTORE_CONFIRM_MESSAGE = "探索の中断情報があります\n探索を再開しますか？";
inline constexpr std::string_view RESTORE_MODAL_BTN_DONE = "再開";
// The line between the warning and the final question holds a single space, so it is not an empty
// string if the text is split at line breaks.
inline constexpr std::string_view BREAK_DATA_DELETE_CONFIRM_MESSAGE =
    "探索の中断情報を削除し、ホーム画面から再開します。\n中断情報を削除すると、探索で獲得した\nトレジャーBOX各種は失われます。\n \n中断情報を削除しますか？";
inline constexpr std::string_view BREAK_DATA_EXPIRE_MESSAGE = "中断情報がタイムアウトしています";
// Covers two causes in one message, missing data and expired data, and says that play goes on from
// the home screen. BREAK_DATA_EXPIRE_MESSAGE names the expiry alone.
inline constexpr std::string_view RESTORE_FAILED_MESSAGE =
    "中断情報が存在しないか\n中断情報がタイムアウトしているためホーム画面から再開します";
}  // namespace RESTORE
}  // namespace QUEST

namespace BATTLE {
// {0} is the current turn and {1} the total: 2 and 10 give 2/10ターン.
inline constexpr std::string_view ROUND = "{0}/{1}ターン";
inline constexpr std::string_view SKIP_BATTLE = "バトルスキップ";
inline constexpr std::string_view SKIP_BATTLE_MESSAGE = "バトルをスキップしますか？";
}  // namespace BATTLE

namespace CHARA {
inline constexpr std::string_view CHARA_TRUST_REWARD_LIST_MODAL_TITLE = "親密度報酬一覧";
inline constexpr std::string_view CHARA_TOP_FILTER_ALL = "すべて";
inline constexpr std::string_view CHARA_TOP_FILTER_RELEASE = "解放済み";
inline constexpr std::string_view GROW_BOARD_TAB_NAME = "ボード{0}";
// The three condition texts each end in a line break, so they can be joined directly into one
// list. The numbers 1 to 3 are fixed in the wording; leaving one out shows a gap in the numbering,
// and a different order shows the numbers out of sequence.
inline constexpr std::string_view SHEET_RELEASE_CONDITION_TYPE_SHEET =
    "<条件1> ボード{0}のパネルを全て解放している。\n";
// {0} is the character's name and {1} the lowest level that counts, as 以上 includes the number
// itself.
inline constexpr std::string_view SHEET_RELEASE_CONDITION_TYPE_TRUST = "<条件2> {0}の親密度LVを{1}以上にする。\n";
inline constexpr std::string_view SHEET_RELEASE_CONDITION_TYPE_ITEM = "<条件3> 必要なアイテムを所持している。\n";
inline constexpr std::string_view SHEET_RELEASE_MODAL_DONE = "解放する";
// {0} is the cost in growth points. {1} and {2} stand side by side without a space, so HP and +10
// give 「HP+10」; if a gap is wanted, it has to be part of an argument.
inline constexpr std::string_view GROW_PANEL_RELEASE =
    "成長ポイントを{0}消費して\nパネル「{1}{2}」を解放します。\nよろしいですか？";
inline constexpr std::string_view GROW_PANEL_RELEASE_MODAL_TITLE = "パネル解放";
inline constexpr std::string_view GROW_PANEL_RELEASE_MODAL_BTN_DONE = "解放";
inline constexpr std::string_view TRUST_REWARD_TITLE = "{0} 親密度{1}達成報酬";
inline constexpr std::string_view CHARA_GIFT_ITEM_ALERT = "プレゼントできるアイテムを所持していません。";
// The two-tab and three-tab dialogs share this title but have a constant each, so both have to be
// edited to keep them the same.
inline constexpr std::string_view CHARA_POWER_TWO_TAB_MODAL_TITLE = "戦力詳細";
inline constexpr std::string_view CHARA_POWER_THREE_TAB_MODAL_TITLE = "戦力詳細";
}  // namespace CHARA

namespace CARD {
// Instruction for a list that serves both strengthening and awakening. CARD_LIST_ENHANCE_MSG and
// CARD_LIST_AWAKENING_MSG are the versions for one purpose only.
inline constexpr std::string_view CARD_LIST_ENHANCE_AWAKENING_MAIN = "強化・覚醒するフォトメモを選択してください";
inline constexpr std::string_view CARD_LIST_AWAKENING_SUB = "覚醒";
inline constexpr std::string_view CARD_LIST_ENHANCE_SUB = "強化";
inline constexpr std::string_view CARD_LIST_ENHANCE_MSG = "強化するフォトメモを選択してください";
inline constexpr std::string_view CARD_LIST_AWAKENING_MSG = "覚醒するフォトメモを選択してください";
inline constexpr std::string_view CARD_LIST_ALL_MSG = "所持しているフォトメモの一覧です";
inline constexpr std::string_view CARD_DETAIL_TITLE = "フォトメモ詳細";
inline constexpr std::string_view CARD_DETAIL_SUB_TITLE = "フォトメモの詳細です";
inline constexpr std::string_view CARD_DETAIL_SUB_TITLE_BTN = "イラスト切替";
inline constexpr std::string_view CARD_DETAIL_MODAL_TITLE = "フォトメモ詳細";
inline constexpr std::string_view CARD_LIST_HEADER_ENHANCE = "強化";
inline constexpr std::string_view CARD_LIST_HEADER_EVOLVE = "開花";
// Three different empty states: no cards at all, none that can be awakened, none that can be
// strengthened. Showing the first for a filtered list would wrongly tell the player that the
// collection is empty.
inline constexpr std::string_view CARD_NOT_HAVE_ALERT = "フォトメモを所持していません。";
inline constexpr std::string_view CARD_NOT_HAVE_AWAKENING_ALERT = "覚醒できるフォトメモを所持していません。";
inline constexpr std::string_view CARD_NOT_HAVE_ENHANCE_ALERT = "強化できるフォトメモを所持していません。";
// Strengthening can fail for lack of items or lack of gold, and each has its own sentence. If both
// are short, the caller has to decide which to show.
inline constexpr std::string_view CARD_ENHANCE_ITEM_ALERT = "強化に必要なアイテムが不足しています。";
inline constexpr std::string_view CARD_ENHANCE_COST_ALERT = "強化に必要なゴールドが不足しています。";
inline constexpr std::string_view CARD_ENHANCE_EXEC_COFIRM_TITLE = "強化確認";
inline constexpr std::string_view CARD_ENHANCE_EXEC_COFIRM_MESSAGE = "フォトメモを強化します。\nよろしいですか？";
// {0} here and in the two confirmation texts below is the name of the operation, not of a card: 覚醒
// gives 覚醒済み, フォトメモ覚醒 and 覚醒しますか. It must be a noun that can take する, or the question becomes
// ungrammatical.
inline constexpr std::string_view CARD_AWAKENING_DONE = "{0}済み";
inline constexpr std::string_view CARD_AWAKENING_CONFIRM_MODAL_TITLE = "フォトメモ{0}";
inline constexpr std::string_view CARD_AWAKENING_CONFIRM_MODAL_MESSAGE =
    "以下のアイテムを使用してフォトメモを{0}しますか？";
// In this text the operation is fixed as 覚醒 and {0} is what is missing, for example gold or an
// item.
inline constexpr std::string_view CARD_AWAKENING_ALERT_MESSAGE = "覚醒に必要な{0}が不足しています。";
inline constexpr std::string_view CARD_AWAKENING_ITEM = "必要アイテム";
inline constexpr std::string_view CARD_AWAKENING_LV = "必要LV";
// Ends in a line break, so several rewards can be appended one after the other, one per line. The
// result texts that follow have no trailing break and stand alone.
inline constexpr std::string_view CARD_EVOLVE_REWARD_MESSAGE = "{0}が獲得されます\n";
inline constexpr std::string_view CARD_EVOLVE_RESULT = "{0}の開花に成功しました。";
inline constexpr std::string_view CARD_EVOLVE_RELEASE_RESULT = "{0}が解放されました。";
inline constexpr std::string_view CARD_EVOLVE_ADD_RESULT = "{0}が追加されました。";
inline constexpr std::string_view CARD_OVERLIMIT_RESULT = "{0}の昇華に成功しました。";
inline constexpr std::string_view CARD_OVERLIMIT_SKILLCHANEGE = "スキルが強化されました。";
inline constexpr std::string_view CARD_SORT_DONE = "決定";
inline constexpr std::string_view CARD_SERIES_ALL = "すべて";
inline constexpr std::string_view CARD_OWN_ONLY_MESSAGE = "所持しているフォトメモのみ表示";
// The rate is inserted as it is before the percent sign: 30 gives 発動率 30%.
inline constexpr std::string_view CARD_SKILL_RATE = "発動率 {0}%";
}  // namespace CARD

namespace DECK {
inline constexpr std::string_view DECK_NAME_CHANGE_MODAL_TITLE = "チーム名変更";
// {0} is the new team name. The brackets 【】 are inside the tags, so they are enlarged and colored
// together with the name.
inline constexpr std::string_view DECK_NAME_CHANGE_MODAL_MESSAGE =
    "チーム名を下記に変更します。\nよろしいですか？\n\n<color=red><size=30>【{0}】</size></color>";
inline constexpr std::string_view DECK_NAME_CHANGE_MODAL_COMFIRM_MESSAGE = "チーム名を入力してください。";
inline constexpr std::string_view DECK_DISSOLUTION_MODAL_MESSAGE = "【{0}】を解散します。\nよろしいですか？";
inline constexpr std::string_view DECK_DISSOLUTION_MODAL_TITLE = "チーム解散";
inline constexpr std::string_view DECK_DISSOLUTION_BUTTON = "解散";
inline constexpr std::string_view DECK_LIST_NORMAL_MESSAGE = "探索に使用するチームを編成します";
inline constexpr std::string_view DECK_LIST_LENDING_MESSAGE = "フレンドに貸し出すチームを編成します";
// Two separate reasons why a team is refused: no main card set, or the same character twice.
// Neither names the slot or the character.
inline constexpr std::string_view DECK_EDIT_ERROR_1 = "メインのフォトメモが設定されていません。";
inline constexpr std::string_view DECK_EDIT_ERROR_2 = "同じキャラクターは編成できません。";
// For leaving the editor with unsaved changes. It asks whether to move on, so a positive answer
// means that the edits are given up.
inline constexpr std::string_view DECK_EDIT_TRANSITION = "編成内容が保存されていません。\n画面を移動しますか？";
inline constexpr std::string_view DECK_EDIT_AUTO_MESSAGE = "チームを自動で編成します";
inline constexpr std::string_view DECK_EDIT_AUTO_TOGGLE_MESSAGE = "編成中のフォトメモを含める";
inline constexpr std::string_view DECK_EDIT_SAVE_MESSAGE = "チームを保存しました。";
inline constexpr std::string_view DECK_EDIT_SAVE_TITLE = "チーム保存";
}  // namespace DECK

namespace GACHA {
// {0} is the number of stars and {1} the rate. The full-width percent sign is literal, so the rate
// is passed in percent, already rounded as it should appear: 5 and 3.5 give ★5フォトメモ（提供割合：3.5％）.
inline constexpr std::string_view HEADER_TEXT_RARE = "★{0}フォトメモ（提供割合：{1}％）";
// {0} is the current step and {1} the number of steps, so 2 and 5 give STEP 2/5.
inline constexpr std::string_view FORMAT_STEP_BALLOON = "STEP {0}/{1}";
inline constexpr std::string_view FORMAT_COUNT_BALLOON = "あと{0}回";
// A date pattern and not a composite format: it has no {0} and goes to a date formatter. Case
// matters, MM being the month and mm the minutes, and HH counts hours from 00 to 23. An evening
// date reads 2020/01/05 18:30.
inline constexpr std::string_view FORMAT_CLOSE_DATE = "yyyy/MM/dd HH:mm";
inline constexpr std::string_view FORMAT_CONFIRM_MODAL_MESSAGE = "{0}を使用してガチャを引きますか？";
// {0} is the currency or ticket that is short. The labels below give the ways on from here, 探索へ to
// the quests and ショップへ to the shop.
inline constexpr std::string_view FORMAT_CONFIRM_NOT_ENOUGH_MODAL_MESSAGE = "{0}が不足しています。";
inline constexpr std::string_view CONFIRM_MODAL_BTN_GACHA = "ガチャを引く";
inline constexpr std::string_view CONFIRM_MODAL_BTN_QUEST = "探索へ";
inline constexpr std::string_view CONFIRM_MODAL_BTN_SHOP = "ショップへ";
inline constexpr std::string_view PICKUP_DETAIL_TITLE = "ピックアップ詳細";
// One line of the rate table, with the stars as {0} and the rate in percent as {1}. The trailing
// line break lets the lines for the rarities be joined without a separator.
inline constexpr std::string_view CARD_DETAIL_BODY = "★{0}：{1}％ \n";
}  // namespace GACHA

namespace TITLE {
// Title-menu button labels by menu entry type: CACHE_CLEAR 0, SUPPORT 1.
const std::map<int32_t, std::string>& MENU_BUTTON_TITLE_LIST();
}  // namespace TITLE

namespace MENU {
inline constexpr std::string_view GO_TITLE_MODAL_TITLE = "タイトルへ";
inline constexpr std::string_view GO_TITLE_MODAL_MESSAGE = "タイトルに戻りますか？";
}  // namespace MENU

namespace STAMINA {
inline constexpr std::string_view SELECT_RECOVERY_TYPE_MODAL_TITLE = "回復方法選択";
// Only the count is inserted, in red; the item is called "this item", so the dialog has to show
// elsewhere which one is meant.
inline constexpr std::string_view CONSUME_ITEM_USE_CONFIRMATION =
    "このアイテムを<color=red>{0}個</color>使用して回復しますか？";
inline constexpr std::string_view CONSUME_CRYSTAL_NAME = "星環石 × {0}";
// Stamina and BP recovery use the same crystal entry but need their own description. Both say that
// the value is restored in full.
inline constexpr std::string_view CONSUME_CRYSTAL_DESCRIPTION_BY_STAMINA = "スタミナを全回復します。";
inline constexpr std::string_view CONSUME_CRYSTAL_DESCRIPTION_BY_BP = "BPを全回復します。";
inline constexpr std::string_view CONFIRM_CRYSTAL_BUY_MODAL_TITLE = "星環石不足";
// {0} is the number of crystals missing, not the price: with 30 owned and 50 needed, pass 20.
inline constexpr std::string_view CONFIRM_CRYSTAL_BUY_MODAL_MESSAGE =
    "星環石が{0}個不足しています。\n星環石を購入しますか？";
}  // namespace STAMINA

namespace PRESENTBOX {
inline constexpr std::string_view MESSAGE_RECIEVE_RESULT = "上記のアイテムを獲得しました。";
// {0} is the number of days that history is kept and {1} the largest number of entries shown.
// These limits come from the caller, so the sentence stays right when they change.
inline constexpr std::string_view MESSAGE_HISTORY_INFO =
    "※プレゼント受け取り履歴は、受け取ってから{0}日以内のプレゼントを最大{1}個まで確認できます。";
// Two empty lists: this one is for presents that can be received, the next for the history of
// received ones.
inline constexpr std::string_view MESSAGE_NULL_RECEIVE_ITEM = "受け取り可能なアイテムはありません。";
inline constexpr std::string_view MESSAGE_NULL_SHOW_ITEM = "確認可能な受け取り履歴はありません。";
// Takes the place of the expiry text for a present without a deadline. The escape is an
// ideographic space, as in the chapter format.
inline constexpr std::string_view MESSAGE_UNLIMITED = "受け取り期限\u3000なし";
inline constexpr std::string_view TITLE_PRESENT_MODAL = "プレゼント";
// The outcome of trying to receive and getting nothing, unlike MESSAGE_NULL_RECEIVE_ITEM, which
// describes the list itself.
inline constexpr std::string_view MESSAGE_PRESENT_RESULT_NO_ITEM = "受け取れたプレゼントはありません";
}  // namespace PRESENTBOX

namespace TRANSFER {
inline constexpr std::string_view TITLE_CONFIRMATION_MODAL = "データ引き継ぎ確認";
inline constexpr std::string_view TITLE_COMPLETE_MODAL = "データ引き継ぎ完了";
inline constexpr std::string_view TITLE_MAKE_ID = "引き継ぎID発行";
inline constexpr std::string_view TITLE_CHANGE_PASSWORD = "パスワード変更";
inline constexpr std::string_view SUB_TITLE_MAKE_ID = "引き継ぎ用のパスワードを設定してください";
inline constexpr std::string_view SUB_TITLE_CHANGE_PASSWORD = "新しいパスワードを設定してください";
inline constexpr std::string_view BUTTON_TRANSFER = "引き継ぐ";
inline constexpr std::string_view BUTTON_TITLE = "タイトルへ";
// Three password checks with a message each: length, half-width letters and digits only, and
// equality of the two entries. The length text gives no limits, so they have to be visible
// elsewhere on the screen.
inline constexpr std::string_view MESSAGE_ERROR_LENGTH = "パスワードの文字数が正しくありません。";
inline constexpr std::string_view MESSAGE_ERROR_ALPHANUMERIC = "パスワードは半角英数字で入力してください。";
inline constexpr std::string_view MESSAGE_ERROR_NO_MATCH_PASSWORD = "パスワードが一致しません。";
// Warns that the data on this device is lost, so it has to be confirmed before the transfer
// starts. MESSAGE_CONNECTED comes after success and announces the move to the title screen.
inline constexpr std::string_view MESSAGE_TRANSFER_CONFIRMATION =
    "データを引き継ぎます。\n現在のデータは失われます。\nよろしいですか？";
inline constexpr std::string_view MESSAGE_CONNECTED = "データの引き継ぎが完了しました。\nタイトル画面へ移動します。";
}  // namespace TRANSFER

namespace EXCHANGE {
inline constexpr std::string_view HELP_MODAL_TITLE = "獲得方法";
inline constexpr std::string_view PERIOD = "切替時間：{0}";
inline constexpr std::string_view EXCHANGE_CONFIRM_MODAL_TITLE = "交換確認";
inline constexpr std::string_view SERIAL_CONFIRM_MODAL_TITLE = "刻印確認";
// {0} is what is given up, in white, and {1} what is received. EXCHANGE_COMP_MESSAGE keeps the
// same order, so both can be formatted from the same arguments.
inline constexpr std::string_view EXCHANGE_CONFIRM_MODAL_MESSAGE =
    "「<color=#FFFFFF>{0}</color>」を消費して\n「{1}」に交換しますか？";
// The only placeholder is {1}, so the consumed item is read from the second argument and at least
// two have to be passed. The first one does not appear in the text.
inline constexpr std::string_view SERIAL_CONFIRM_MODAL_MESSAGE =
    "「<color=#FFFFFF>{1}</color>」を消費して刻印しますか？";
inline constexpr std::string_view CONFIRM_MODAL_ITEM_NOT_ENOUGH = "{0}が不足しています。";
// Ends with an offer to buy, so it suits only a currency that can be bought.
// CONFIRM_MODAL_ITEM_NOT_ENOUGH states the shortage without an offer.
inline constexpr std::string_view CONFIRM_MODAL_CRYSTAL_NOT_ENOUGH = "{0}が不足しています。購入しますか？";
inline constexpr std::string_view CONFIRM_MODAL_USE_CRYSTAL_CAUTION = "無償星環石から先に消費されます。";
inline constexpr std::string_view EXCHANGE_BTN_TITLE = "交換";
inline constexpr std::string_view SERIAL_BTN_TITLE = "刻印";
inline constexpr std::string_view BUY_BTN_TITLE = "購入";
inline constexpr std::string_view EXCHANGE_COMP_MODAL_TITLE = "交換結果";
inline constexpr std::string_view EXCHANGE_COMP_MESSAGE = "「<color=#FFFFFF>{0}</color>」と\n「{1}」を交換しました。";
inline constexpr std::string_view SERIAL_COMP_MODAL_TITLE = "刻印結果";
inline constexpr std::string_view SERIAL_COMP_MESSAGE = "刻印しました。";
}  // namespace EXCHANGE

namespace SHOP {
// No digit grouping here, unlike in MODAL::PURCHASE::PURCHASE_CONFIRM: the number 1200 gives
// ¥1200. For ¥1,200 the argument has to be grouped text already.
inline constexpr std::string_view PRICE = "¥{0}";
inline constexpr std::string_view REMAINING_COUNT = "残り{0}回";
inline constexpr std::string_view REMAINING_DAYS = "あと{0}日";
inline constexpr std::string_view EXCHANGE_SHOP_LIMIT = "{0}まで";
// A dialog title, "purchase confirmation". MODAL::PURCHASE::PURCHASE_CONFIRM has the same last
// name but holds the question with product and price, so the scope decides which text is shown.
inline constexpr std::string_view PURCHASE_CONFIRM = "購入確認";
inline constexpr std::string_view PURCHASE_RESTORE_MESSAGE = "未処理の購入を復元しました。";
// For a restore that ran without the player asking, so it explains that an open purchase was
// found. PURCHASE_RESTORE_MESSAGE only reports the result.
inline constexpr std::string_view PURCHASE_RESTORE_MESSAGE_AUTO = "未処理の購入がありましたので復元しました。";
inline constexpr std::string_view PURCHASE_CONFIRM_ITEM = "「<color=#FFFFFF>{0}</color>」の購入が完了しました。";
}  // namespace SHOP

namespace AGE {
inline constexpr std::string_view TITLE_AGE = "年齢確認";
// D4 and D2 pad with zeros, so 2001 and 4 give 2001年04月. Both arguments have to be integers. Only
// year and month are registered; the text has no place for a day.
inline constexpr std::string_view MESSAGE_BIRTHDAY_REGISTER =
    "「{0:D4}年{1:D2}月」で登録します。\nよろしいでしょうか？";
inline constexpr std::string_view MESSAGE_SHOP_TITLE =
    "未成年が星環石を購入する場合、保護者(親権者)の同意が必要となります。\n年齢確認のため、生年月のご入力をお願いいたします。";
// Begins with "below" and ends in a line break, so it is written to stand above the list of limits
// in MESSAGE_LIMIT.
inline constexpr std::string_view MESSAGE_ATTENTION =
    "以下、ご年齢による課金制限のご確認と、課金について\n未成年者の方の場合には保護者の同意及び、20歳以上の方は\nご自身の同意が必要となりますのでご確認をお願いいたします。\n";
// Adds the warning that the birth month cannot be changed later and then repeats MESSAGE_ATTENTION
// word for word. A change to the consent wording has to be made in both.
inline constexpr std::string_view MESSAGE_CONFIRM =
    "生年月は後から変更することはできませんので、\nご入力内容に誤りがないかご確認ください。\n以下、ご年齢による課金制限のご確認と、課金について\n未成年者の方の場合には保護者の同意及び、20歳以上の方は\nご自身の同意が必要となりますのでご確認をお願いいたします。\n";
// The limits are written out as text: under 14 up to 3,000 yen a month, 14 to 17 up to 10,000, 18
// and 19 up to 50,000, from 20 no limit. Nothing is computed from this string, so whatever applies
// the limits has to be kept in step with it by hand.
inline constexpr std::string_view MESSAGE_LIMIT =
    "ーーーーーーー購入限度額ーーーーーーー\n14歳未満：1ヶ月 3,000円まで\n14歳以上 18歳未満：1ヶ月 10,000円まで\n18歳以上 20歳未満：1ヶ月 50,000円まで\n20歳以上：制限なし\n";
inline constexpr std::string_view MESSAGE_ERROR_TITLE = "入力エラー";
inline constexpr std::string_view MESSAGE_ERROR = "正しい生年月を入力してください。";
}  // namespace AGE

namespace FRIEND {
inline constexpr std::string_view FRIEND_BUTTON_APPLY = "申請する";
inline constexpr std::string_view FRIEND_BUTTON_CANCEL = "申請取り消し";
inline constexpr std::string_view FRIEND_BUTTON_APPROVE = "承認";
inline constexpr std::string_view FRIEND_BUTTON_REJECT = "拒否";
inline constexpr std::string_view FRIEND_BUTTON_DELETE = "フレンド解除する";
// From here on, apply, cancel, approve, reject and delete follow one scheme. The MODAL pair asks
// before the action and its message takes the friend's name as {0}; the DONE_MODAL pair reports
// afterwards and takes no argument. Title and DONE title have the same wording in each case, so
// they should be changed together.
inline constexpr std::string_view FRIEND_APPLY_MODAL_TITLE = "フレンド申請";
inline constexpr std::string_view FRIEND_APPLY_MODAL_MESSAGE = "{0}に\nフレンド申請しますか？";
inline constexpr std::string_view FRIEND_APPLY_DONE_MODAL_TITLE = "フレンド申請";
inline constexpr std::string_view FRIEND_APPLY_DONE_MODAL_MESSAGE = "フレンド申請しました。";
inline constexpr std::string_view FRIEND_CANCEL_MODAL_TITLE = "フレンド申請取り消し";
inline constexpr std::string_view FRIEND_CANCEL_MODAL_MESSAGE = "{0}の\nフレンド申請を取り消しますか？";
inline constexpr std::string_view FRIEND_CANCEL_DONE_MODAL_TITLE = "フレンド申請取り消し";
inline constexpr std::string_view FRIEND_CANCEL_DONE_MODAL_MESSAGE = "フレンド申請を取り消しました。";
inline constexpr std::string_view FRIEND_APPROVE_MODAL_TITLE = "フレンド承認";
inline constexpr std::string_view FRIEND_APPROVE_MODAL_MESSAGE = "{0}の\nフレンド申請を承認しますか？";
inline constexpr std::string_view FRIEND_APPROVE_DONE_MODAL_TITLE = "フレンド承認";
inline constexpr std::string_view FRIEND_APPROVE_DONE_MODAL_MESSAGE = "フレンド申請を承認しました。";
inline constexpr std::string_view FRIEND_REJECT_MODAL_TITLE = "フレンド申請拒否";
inline constexpr std::string_view FRIEND_REJECT_MODAL_MESSAGE = "{0}の\nフレンド申請を拒否しますか？";
inline constexpr std::string_view FRIEND_REJECT_DONE_MODAL_TITLE = "フレンド申請拒否";
inline constexpr std::string_view FRIEND_REJECT_DONE_MODAL_MESSAGE = "フレンド申請を拒否しました。";
inline constexpr std::string_view FRIEND_DELETE_MODAL_TITLE = "フレンド解除";
inline constexpr std::string_view FRIEND_DELETE_MODAL_MESSAGE = "{0}を\nフレンドから解除します。\nよろしいですか？";
inline constexpr std::string_view FRIEND_DELETE_DONE_MODAL_TITLE = "フレンド解除";
inline constexpr std::string_view FRIEND_DELETE_DONE_MODAL_MESSAGE = "フレンドから解除しました。";
// {0} is the current number of friends and {1} the maximum. The other three counts show one number
// and have no upper limit in the text.
inline constexpr std::string_view FRIEND_LIST_COUNT = "フレンド数 {0}/{1}";
inline constexpr std::string_view FRIEND_APPLY_COUNT = "申請中 {0}";
inline constexpr std::string_view FRIEND_APPROVE_COUNT = "承認待ち {0}";
inline constexpr std::string_view FRIEND_SEARCH_COUNT = "フレンド候補 {0}";
// Written with a space, LV 5, where COMMON::FORMAT_LEVEL has a dot, LV.5. Trust level and user
// level look the same on screen, so the layout has to tell them apart.
inline constexpr std::string_view FRIEND_TRUST_LEVEL = "LV {0}";
inline constexpr std::string_view FRIEND_USER_LEVEL = "LV {0}";
inline constexpr std::string_view FRIEND_BUTTON_APPLY_SHORT = "申請";
inline constexpr std::string_view FRIEND_BUTTON_DELETE_SHORT = "解除";
inline constexpr std::string_view FRIEND_LIST_TITLE = "フレンド一覧";
inline constexpr std::string_view FRIEND_LIST_SUB_TITLE = "フレンドの一覧です";
inline constexpr std::string_view FRIEND_APPLY_LIST_TITLE = "申請中";
inline constexpr std::string_view FRIEND_APPLY_LIST_SUB_TITLE = "申請中の一覧です";
inline constexpr std::string_view FRIEND_APPROVE_LIST_TITLE = "承認待ち";
inline constexpr std::string_view FRIEND_APPROVE_LIST_SUB_TITLE = "承認待ちの一覧です";
inline constexpr std::string_view FRIEND_SEARCH_LIST_TITLE = "探す";
inline constexpr std::string_view FRIEND_SEARCH_LIST_SUB_TITLE = "フレンドを探そう";
inline constexpr std::string_view FRIEND_TOP_SUB_TITLE = "フレンドを確認しよう";
// One text for each list when it is empty: sent requests, requests waiting for approval, friends,
// and search candidates.
inline constexpr std::string_view FRIEND_NO_APPLY = "申請中のフレンドはいません。";
inline constexpr std::string_view FRIEND_NO_APPROVE = "承認待ちのフレンドはいません。";
inline constexpr std::string_view FRIEND_NO_MESSAGE = "フレンドはいません。";
inline constexpr std::string_view FRIEND_NO_SEARCH = "フレンド候補はいません。";
}  // namespace FRIEND

namespace MAINTENANCE {
inline constexpr std::string_view MAINTENANCE_MODAL_TITLE = "メンテナンス中";
// Says that the game returns to the title screen, so closing this dialog has to lead there.
inline constexpr std::string_view MAINTENANCE_MODAL_MESSAGE = "只今、メンテナンス中です。\nタイトルにもどります。";
}  // namespace MAINTENANCE

namespace WEB {
inline constexpr std::string_view MODAL_TITLE_OFFICIAL = "公式サイト";
inline constexpr std::string_view MODAL_TITLE_TWITTER = "公式Twitter";
inline constexpr std::string_view MODAL_TITLE_FAQ = "お問い合わせフォーム";
inline constexpr std::string_view MODAL_MESSAGE_OFFICIAL = "公式サイトを開きます。\nよろしいですか？";
inline constexpr std::string_view MODAL_MESSAGE_TWITTER = "公式Twitterを開きます。\nよろしいですか？";
// Explains that inquiries go through the FAQ page of the official site and asks about opening that
// page, so the link behind it has to be that page and not a form.
inline constexpr std::string_view MODAL_MESSAGE_FAQ =
    "お問い合わせは、公式サイトの\nFAQページにて承っております。\n\n公式サイトのFAQページを開きます。\nよろしいですか？";
}  // namespace WEB

namespace EXPLAIN {
// Position and total, for example page 1 of 4 as 1/4. {0} counts from 1 for the reader, so a
// zero-based index needs 1 added.
inline constexpr std::string_view MODAL_COUNT_FORMAT = "{0}/{1}";
}  // namespace EXPLAIN

namespace CONFIG {
inline constexpr std::string_view TITLE_PUSH_STAMINA = "スタミナ回復通知";
inline constexpr std::string_view TITLE_GAME_SKILL = "スキルカットイン";
inline constexpr std::string_view TITLE_GAME_QUEST = "探索倍速モード";
inline constexpr std::string_view TITLE_GAME_BATTLE = "バトル倍速モード";
inline constexpr std::string_view TITLE_GAME_SPEC = "省電力モード";
inline constexpr std::string_view TITLE_FILE_SIZE = "ダウンロード確認省略";
// The three tables give option labels by stored number, and their keys mean different things: 0 is
// ON in the toggle table, normal speed in the speed table and once a day in the skill table. The
// maps are const, so operator[] does not compile; use find, or at, which throws std::out_of_range
// for an unknown key.
const std::map<int32_t, std::string>& txtTwoToggleDictionary();
const std::map<int32_t, std::string>& txtSpeedDictionary();
const std::map<int32_t, std::string>& txtSkillDictionary();
}  // namespace CONFIG

namespace TUTORIAL {
// Same wording as DECK::DECK_EDIT_AUTO_MESSAGE but a constant of its own, so the tutorial text
// does not change with the editor's.
inline constexpr std::string_view DECK_EDIT_AUTO_MESSAGE = "チームを自動で編成します";
// The chosen name stands alone on the first line and the second begins with the particle で, so {0}
// should end without punctuation.
inline constexpr std::string_view FORMAT_CONFIRM_SELECT_FAVORITE_CHARA = "{0}\nでよろしいですか？";
inline constexpr std::string_view PROFILE_CONFIRM_NAME = "{0}\nでよろしいですか？";
}  // namespace TUTORIAL

namespace ROOM {
inline constexpr std::string_view PLACEMENT_ERROR = "ここには配置できません。";
inline constexpr std::string_view PLACEMENT_LIMIT = "これ以上配置できません。";
// Used and total storage, both with grouped thousands: 1200 and 2000 give 1,200/2,000, with the
// used part in yellow. STORAGE_FULL_MESSAGE shows the same pair without grouping, so the same
// numbers read 1200/2000 there.
inline constexpr std::string_view STORAGE_FULL_FORMAT = "<color=yellow>{0:#,0}</color>/{1:#,0}";
inline constexpr std::string_view STORAGE_TITLE = "倉庫";
inline constexpr std::string_view STORAGE_TOP_CATEGORY = "すべて";
// Warnings for selling furniture come in two pairs: the short text says that rare or levelled
// items are in the selection, and the INFO text with the same ending explains what selling them
// costs. A selection can contain both kinds.
inline constexpr std::string_view STORAGE_WARNING_RARE = "レアな家具が含まれています。";
inline constexpr std::string_view STORAGE_WARNING_LEVEL_UP = "レベルアップした家具が含まれています。";
inline constexpr std::string_view STORAGE_WARNING_INFO_RARE = "レアな家具は売却すると再入手が難しい場合があります。";
inline constexpr std::string_view STORAGE_WARNING_INFO_LEVEL_UP =
    "レベルアップした家具は売却するとレベルが失われます。";
inline constexpr std::string_view STORAGE_FULL_MESSAGE = "倉庫がいっぱいです。\n<color=red>{0}</color>/{1}";
inline constexpr std::string_view SHOP_TOP_CATEGORY = "おすすめ";
inline constexpr std::string_view SHOP_ITEM_END_DATE_FORMAT = "{0}まで";
inline constexpr std::string_view SHOP_CONFIRM_BUY_FORMAT = "{0}\nこの家具を購入します。よろしいですか？";
inline constexpr std::string_view SHOP_SUCCESS_BUY_FORMAT = "{0}\n上記の家具を購入しました。";
// For the case that an offer ends while the player is still looking at it: the item was listed,
// but the purchase comes too late.
inline constexpr std::string_view ERROR_SHOP_END_DATE_OVER_TITLE = "販売期間終了";
inline constexpr std::string_view ERROR_SHOP_END_DATE_OVER = "この家具の販売期間は終了しました。";
inline constexpr std::string_view ROOM_ITEM_INFO_COUNT_FORMAT = "{0}/{1}";
// The meaning of the arguments depends on where an item is placed. On the floor they are width,
// depth and height; on a wall, width and height; at the border, wall width, depth and height. So
// {1} is the height only for wall items, and one argument list does not fit all three.
inline constexpr std::string_view ITEM_SIZE_FORMAT_FLOOR = "幅{0}×奥行き{1}×高さ{2}";
inline constexpr std::string_view ITEM_SIZE_FORMAT_WALL = "壁幅{0}×高さ{1}";
inline constexpr std::string_view ITEM_SIZE_FORMAT_BORDER = "壁幅{0}×奥行き{1}×高さ:{2}";
inline constexpr std::string_view ITEM_PLACE_FLOOR = "床";
inline constexpr std::string_view ITEM_PLACE_WALL = "壁";
inline constexpr std::string_view ROOM_EXTEND_TITLE = "ルーム拡張";
inline constexpr std::string_view ROOM_EXTEND_SUCCESS = "ルームを拡張しました。";
inline constexpr std::string_view ROOM_EXTEND_CONSUME_CRYSTAL = "星環石を消費してルームを拡張しますか？";
inline constexpr std::string_view ROOM_EXTEND_COUNT_MAX = "これ以上拡張できません。";
inline constexpr std::string_view ROOM_SIZE_FORMAT = "{0}マスx{1}マス";
inline constexpr std::string_view ROOM_SIZE_ALREADY_MAX = "ルームの広さは最大です。";
// Name for a favorite that has not been named, with {0} as its number: 1 gives お気に入り 1.
inline constexpr std::string_view PRESET_DEFAULT_NAME = "お気に入り {0}";
inline constexpr std::string_view PRESET_SAVE_SELECT_TITLE = "お気に入り保存";
inline constexpr std::string_view PRESET_SAVE_SELECT_MESSAGE = "保存先を選択してください。";
inline constexpr std::string_view PRESET_LOAD_SELECT_TITLE = "お気に入り呼び出し";
inline constexpr std::string_view PRESET_LOAD_TITLE = "お気に入り呼び出し";
inline constexpr std::string_view PRESET_LOAD_SELECT_MESSAGE = "呼び出すお気に入りを選択してください。";
inline constexpr std::string_view PRESET_LOADED_MESSAGE = "{0}を設置しました";
// Two reasons why a favorite cannot be loaded: it was saved for another room size, or the storage
// has too little space for the furniture that would have to be put away.
inline constexpr std::string_view PRESET_LOAD_INVALID_ROOM_SIZE = "ルームの広さが異なるため呼び出せません。";
inline constexpr std::string_view PRESET_LOAD_STORAGE_OVER = "倉庫の空きが足りないため呼び出せません。";
inline constexpr std::string_view STORAGE = "収納";
inline constexpr std::string_view STORAGE_CONFIRM_TITLE = "収納確認";
// Despite RESULT in the key this is a question, "the item will be stored, is that all right?", so
// it comes before storing and goes with STORAGE_CONFIRM_TITLE.
inline constexpr std::string_view STORAGE_RESULT_MESSAGE = "【{0}】を収納します。\nよろしいですか？";
inline constexpr std::string_view MULTIPLE_STORAGE_TITLE = "まとめて収納";
// Here the storing is already done. {0} is the number of items put away, {1} the storage used
// afterwards and {2} its capacity, so {1} has to be read after the operation.
inline constexpr std::string_view MULTIPLE_STORAGE_RESULT_MESSAGE =
    "{0}個の家具をまとめて収納しました。\n\n【倉庫：{1}/{2}】";
inline constexpr std::string_view STORAGE_LIMIT = "倉庫がいっぱいのため収納できません。";
inline constexpr std::string_view STORAGE_FAILED = "収納に失敗しました。";
inline constexpr std::string_view CONTAINS_CANNOT_STORAGE_ITEM = "収納できない家具が含まれています。";
// {0} is the price in crystals and {1} the number of slots gained, not the new total: 拡張 is worded
// as the amount added.
inline constexpr std::string_view STORAGE_EXPAND_MESSAGE = "星環石{0}個を消費して倉庫枠を\n{1}拡張しますか？";
inline constexpr std::string_view DELIVERY_ARRIVED = "お届け物が届きました。";
inline constexpr std::string_view GET_ITEM = "獲得アイテム";
inline constexpr std::string_view RECEIVE_ITEM_BUTTON = "受け取る";
inline constexpr std::string_view ORDERED_TITLE = "注文完了";
inline constexpr std::string_view ORDER_LIMIT_TITLE = "注文上限";
inline constexpr std::string_view ORDERED_MESSAGE = "注文しました。";
inline constexpr std::string_view ORDER_LIMIT_MESSAGE = "これ以上注文できません。";
inline constexpr std::string_view VISIT_FROM_ORDER_HISTORY = "注文履歴から訪問";
// A date pattern for a date formatter, like GACHA::FORMAT_CLOSE_DATE but without the year:
// month/day, then hours and minutes. Two orders a year apart look the same.
inline constexpr std::string_view ORDER_HISTORY_DATE_FORMAT = "MM/dd HH:mm";
// The two outcomes of buying furniture: place it at once or send it to storage. The second needs
// free storage space, the first a free spot in the room.
inline constexpr std::string_view SHOP_PURCHASE_ITEM_SET = "購入して配置する";
inline constexpr std::string_view SHOP_PURCHASE_ITEM_STORAGE = "購入して倉庫に送る";
inline constexpr std::string_view ORDER_AVATAR_SELECT = "注文するキャラクターを選択してください";
inline constexpr std::string_view GIVE_GIFTS_AVATAR_SELECT = "プレゼントするキャラクターを選択してください";
inline constexpr std::string_view BAR_STORY = "BAR ストーリー";
inline constexpr std::string_view PLAY_BAR_STORY_CONFIRM = "{0}の\nBAR ストーリーを再生します。\n\nよろしいですか？";
inline constexpr std::string_view TITLE_ITEM_ACTION = "アクション";
// {0} is the piece of furniture and {1} the characters who can use it. {1} has a line to itself,
// so several names can be joined into it.
inline constexpr std::string_view ITEM_ACTION_SPECIAL_CHARA = "{0}にアクションできるキャラは\n{1}\nになります。";
inline constexpr std::string_view ITEM_ACTION_HINT = "キャラクターが家具にアクションすることがあります。";
// Same hint as ITEM_ACTION_HINT, but speaking of visiting characters, for use while characters are
// visiting.
inline constexpr std::string_view ITEM_ACTION_HINT_AT_VISIT =
    "訪問中のキャラクターが家具にアクションすることがあります。";
inline constexpr std::string_view TITLE_SELECT_POSTER = "ポスター選択";
inline constexpr std::string_view TITLE_SELECT_HOLOGRAM = "ホログラム選択";
// Shown in place of an empty selection; posters and holograms have separate titles and separate
// empty texts.
inline constexpr std::string_view NOT_EXIST_POSTER = "選択できるポスターがありません。";
inline constexpr std::string_view NOT_EXIST_HOLOGRAM = "選択できるホログラムがありません。";
inline constexpr std::string_view CHARA_SELECT_SORT_GET = "入手順";
inline constexpr std::string_view CHARA_SELECT_SORT_CHARACTER = "キャラクター順";
inline constexpr std::string_view SHARE_FAILED = "シェアに失敗しました。";
inline constexpr std::string_view SELECT_COSTUME_MODAL_TITLE = "衣装選択";
}  // namespace ROOM

// Holds no texts.
namespace UNLOCK {}
}  // namespace DEFINE_MESSAGE
