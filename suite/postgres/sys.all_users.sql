-- The database users as the library reads them (ALL_USERS): the members of the suite
-- users' group (roles are not in it). The server keeps no creation date of a role.
CREATE VIEW public.all_users AS
    SELECT upper(r.rolname)::varchar(128) AS username, r.oid::bigint::numeric(10) AS user_id,
           NULL::timestamp(0) AS created
      FROM pg_roles r
      JOIN pg_auth_members m ON m.member = r.oid
      JOIN pg_roles g ON g.oid = m.roleid AND g.rolname = 'veska_usuario';
GRANT SELECT ON public.all_users TO PUBLIC;
