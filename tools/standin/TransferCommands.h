#pragma once
// The account take-over on the stand-in: "portal/manage/top", "create",
// "change_password" and "connect". A transfer id belongs to the account that
// issued it; its password is kept only as a salted PBKDF2 digest (never in
// the clear, never logged). A connect with the right id and password copies
// the account's parameters and tables onto the calling device's player, so
// the device logs in as that account after its reboot; a wrong pair answers
// status -2 with a message. A password change applies only to the caller's
// own transfer id, and a body whose "uuid" is not the calling device's is
// refused.

class StandinServer;

namespace StandinTransferCommands {
void Install(StandinServer& server);
}  // namespace StandinTransferCommands
