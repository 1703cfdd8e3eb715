-- The database users as the library reads them (ALL_USERS): the server's roles that may
-- log in. The server keeps no creation date of a role.
CREATE VIEW public.all_users AS
    SELECT upper(rolname)::varchar(128) AS username, oid::numeric(10) AS user_id,
           NULL::timestamp(0) AS created
      FROM pg_roles WHERE rolcanlogin;
GRANT SELECT ON public.all_users TO PUBLIC;
