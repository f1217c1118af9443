# The release date in the forms that the documents write it, from SKYFRAME_RELEASE_DATE
# (YYYY-MM-DD): SKYFRAME_RELEASE_MONTH for the man page ("December 2026") and
# SKYFRAME_RELEASE_RFC2822 for the changelog ("Sun, 20 Dec 2026 00:00:00 +0000").
if(NOT SKYFRAME_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "SKYFRAME_RELEASE_DATE '${SKYFRAME_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
set(_year ${CMAKE_MATCH_1})
set(_dayText ${CMAKE_MATCH_3})
# Without their leading zeros, which math() would not take as decimal digits.
string(REGEX REPLACE "^0" "" _month "${CMAKE_MATCH_2}")
string(REGEX REPLACE "^0" "" _day "${_dayText}")

# The day of the week from the days since 1970-01-01, a Thursday (the proleptic Gregorian count
# in eras of 400 years, each year taken from March so that the leap day comes last).
if(_month LESS_EQUAL 2)
    math(EXPR _marchYear "${_year} - 1")
else()
    set(_marchYear ${_year})
endif()
math(EXPR _era "${_marchYear} / 400")
math(EXPR _yearOfEra "${_marchYear} - ${_era} * 400")
math(EXPR _dayOfYear "(153 * ((${_month} + 9) % 12) + 2) / 5 + ${_day} - 1")
math(EXPR _days "${_era} * 146097 + ${_yearOfEra} * 365 + ${_yearOfEra} / 4 - ${_yearOfEra} / 100
                 + ${_dayOfYear} - 719468")
math(EXPR _weekday "(${_days} + 4) % 7")

set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(_months January February March April May June July August September October November
            December)
list(GET _weekdays ${_weekday} _weekdayName)
math(EXPR _monthIndex "${_month} - 1")
list(GET _months ${_monthIndex} _monthName)
string(SUBSTRING ${_monthName} 0 3 _monthShort)

set(SKYFRAME_RELEASE_MONTH "${_monthName} ${_year}")
set(SKYFRAME_RELEASE_RFC2822
    "${_weekdayName}, ${_dayText} ${_monthShort} ${_year} 00:00:00 +0000")
