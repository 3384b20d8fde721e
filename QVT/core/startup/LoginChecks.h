// What follows a login: the age of the password, and the operator's duty for the day.
#pragma once

/// Warns of an expired password and counts the login; after three such logins the session goes on as MANAGER.
void checkPasswordAge();

/// Sets the session's RoleOfTheDay, asking for it once a day. The caller commits IB_Transaction3.
void settleRoleOfTheDay();
