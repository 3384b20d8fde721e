// What follows a login: the age of the password, and the operator's duty for the day.
#pragma once

/// Warns of an expired password, and tells a login that the server let in only as MANAGER why. The server counts
/// the grace logins.
void checkPasswordAge();

/// Sets the session's RoleOfTheDay, asking for it once a day. The caller commits IB_Transaction3.
void settleRoleOfTheDay();
