# Settings of the build: addresses, keys and ids of the outside services.
# Change them here or with -DPIBBET_<NAME>=... at configure time. The secrets can also be
# given at run time through the environment variable of the same name.
set(PIBBET_ANALYTICS_KEY "PIBBETDEVANALYTICS00" CACHE STRING "Analytics application key (20 upper-case letters and digits)")
set(PIBBET_SERVER_URL "http://127.0.0.1:8765" CACHE STRING "Game-server base address")
set(PIBBET_DEBUG_LOG_URL "http://127.0.0.1:8765/debuglog" CACHE STRING "Debug-log endpoint")
set(PIBBET_TOKEN_SALT "PibbetDevSalt15" CACHE STRING "Salt of the request token, shared with the game server (15 letters and digits)")
set(PIBBET_FACEBOOK_APP_ID "000000000000000" CACHE STRING "Facebook application id")
set(PIBBET_TWITTER_CONSUMER_KEY "pibbet-dev-key" CACHE STRING "Twitter consumer key")
set(PIBBET_TWITTER_CONSUMER_SECRET "pibbet-dev-secret" CACHE STRING "Twitter consumer secret")
set(PIBBET_FACEBOOK_APP_SECRET "00000000000000000000000000000000" CACHE STRING "Facebook application secret (exchanges the login's code)")
set(PIBBET_FACEBOOK_LOGIN_URL "https://www.facebook.com/dialog/oauth" CACHE STRING "The social network's login page")
set(PIBBET_FACEBOOK_GRAPH_URL "https://graph.facebook.com" CACHE STRING "The social network's graph address")
set(PIBBET_TWITTER_API_URL "https://api.twitter.com" CACHE STRING "The micro-blogging service's address (OAuth and status updates)")
set(PIBBET_TWITTER_DEVELOPER_URL "https://developer.twitter.com/" CACHE STRING "The micro-blogging service's developer site")
set(PIBBET_TWITTER_COMPOSE_URL "https://twitter.com/intent/tweet" CACHE STRING "The micro-blogging service's compose page")
set(PIBBET_WEB_PAGE_URL "http://127.0.0.1:8765/pibbet" CACHE STRING "The game's web page, used in posts and stories")
set(PIBBET_FACEBOOK_PAGE_URL "https://www.facebook.com/" CACHE STRING "The maker's page on the social network (main menu)")
set(PIBBET_TWITTER_PAGE_URL "https://twitter.com/" CACHE STRING "The maker's page on the micro-blogging service (main menu)")
set(PIBBET_PICTURE_URL "http://127.0.0.1:8765/pibbet/icon.png" CACHE STRING "Picture address used in posts")
set(PIBBET_APPLE_RATING_URL "http://127.0.0.1:8765/pibbet/rate-ios" CACHE STRING "Store page of the rating prompt (Apple)")
set(PIBBET_GOOGLE_RATING_URL "http://127.0.0.1:8765/pibbet/rate-android" CACHE STRING "Store page of the rating prompt (Google)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/frame/build_settings_values.h @ONLY)
target_include_directories(pibbet_frame PUBLIC ${CMAKE_BINARY_DIR}/generated)
