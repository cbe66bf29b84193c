@echo off
NET USE X: \\files\documents
SUBST Y: /srv/exchange
